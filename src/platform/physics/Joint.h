#pragma once

#include <limits>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

class PhysicsWorld;
struct PhysicsJoint;

// Base of the joints. A joint sits on an object with a Rigidbody and ties it to
// `connectedBody`, or to the world when that is unset. The joint is made once both bodies
// exist (objects of a prefab wake one by one) and again whenever a body comes back.
//
// Break limits are checked after each step against the joint's reaction; a joint that gives
// way is removed from the world, OnJointBreak (with the reaction force at that step, N) is sent
// once to its object's components and the joint component is destroyed at the end of the frame.
class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    // Ties the joint to another body (null: the world), re-made at once; with
    // autoConfigureConnectedAnchor the new anchor keeps the bodies where they are.
    void setConnectedBody(Rigidbody* body);
    glm::vec3 anchor() const { return anchor_; }
    void setAnchor(const glm::vec3& local);
    glm::vec3 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(const glm::vec3& local);
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void setAutoConfigureConnectedAnchor(bool automatic) {
        autoConfigureConnectedAnchor_ = automatic;
    }
    float breakForce() const { return breakForce_; }
    void setBreakForce(float newtons) { breakForce_ = newtons; }
    float breakTorque() const { return breakTorque_; }
    void setBreakTorque(float newtonMetres) { breakTorque_ = newtonMetres; }
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool enable);

    // Reaction of the last step on this joint's body: force in N, torque (0, 0, N·m).
    glm::vec3 currentForce() const;
    glm::vec3 currentTorque() const;
    // Whether the joint exists in the world now (both bodies are there and it did not break).
    bool connected() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Makes the Box2D joint from the prepared record (bodies, anchors, reference angle).
    virtual void Build(PhysicsJoint& record) = 0;
    // Before each step: drives and springs.
    virtual void BeforeStep(PhysicsJoint& /*record*/, float /*dt*/) {}
    // Remakes the joint with the current fields (after a field change that Box2D cannot take).
    void Remake();
    // After a change of a drive: a sleeping pair would not notice it.
    void WakeBodies();

    template <class V>
    void JointFields(V& v) {
        v("connectedBody", connectedBody_);
        v("anchor", anchor_);
        v("connectedAnchor", connectedAnchor_);
        v("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor_);
        v("breakForce", breakForce_);
        v("breakTorque", breakTorque_);
        v("enableCollision", enableCollision_);
    }

    PhysicsJoint* record_ = nullptr;

private:
    friend class PhysicsWorld;
    Ref<Rigidbody> connectedBody_;     // null: the world
    glm::vec3 anchor_{0.0f};           // in this object's local space, m
    glm::vec3 connectedAnchor_{0.0f};  // in the connected object's space (world if none), m
    bool autoConfigureConnectedAnchor_ = true;  // set connectedAnchor from anchor when made
    float breakForce_ = std::numeric_limits<float>::infinity();   // N
    float breakTorque_ = std::numeric_limits<float>::infinity();  // N·m
    bool enableCollision_ = false;  // whether the two bodies still collide with each other
    PhysicsWorld* world_ = nullptr;
};
