#pragma once

#include <limits>

#include "platform/physics/Joint.h"
#include "platform/scene/FieldCodec.h"

// A linear spring along a free axis, limited in force. Force =
// positionSpring·(target − position) − positionDamper·speed, at most maximumForce.
struct JointDrive {
    float positionSpring = 0.0f;                                  // N/m
    float positionDamper = 0.0f;                                  // N·s/m
    float maximumForce = std::numeric_limits<float>::infinity();  // N

    template <class V>
    void Fields(V& v) {
        v("positionSpring", positionSpring);
        v("positionDamper", positionDamper);
        v("maximumForce", maximumForce);
    }
};

// One free linear axis (`axis`, in this object's space) and everything else locked: the body
// slides along the axis and does not turn relative to the connected body. Its position along
// the axis is the distance of this body's anchor from the connected anchor at the time the
// joint was made, plus how far it has slid since, m. The drive pulls it towards
// targetPosition, solved implicitly through the Box2D motor the same way as the hinge spring
// (see HingeJoint.h, with the two masses in place of the inertias), its force capped at
// maximumForce.
class ConfigurableJoint final : public Joint {
public:
    glm::vec3 axis() const { return axis_; }
    void setAxis(const glm::vec3& localAxis);
    float targetPosition() const { return targetPosition_; }
    void setTargetPosition(float metres);
    JointDrive xDrive() const { return xDrive_; }
    void setXDrive(const JointDrive& drive);

    float position() const;  // along the axis, m
    float speed() const;     // along the axis, m/s

    template <class V>
    void Fields(V& v) {
        JointFields(v);
        v("axis", axis_);
        v("targetPosition", targetPosition_);
        v("xDrive", xDrive_);
    }

protected:
    void Build(PhysicsJoint& record) override;
    void BeforeStep(PhysicsJoint& record, float dt) override;

private:
    glm::vec3 axis_{1.0f, 0.0f, 0.0f};  // free axis, object-local direction
    float targetPosition_ = 0.0f;       // m along the axis
    JointDrive xDrive_;
};
