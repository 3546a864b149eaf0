#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/Joint.h"
#include "platform/scene/FieldCodec.h"

class b2Body;
class b2Joint;

// A torsional spring towards an angle. Torque = spring·(target − angle) − damper·speed.
struct JointSpring {
    float spring = 0.0f;          // stiffness, N·m per radian
    float damper = 0.0f;          // N·m·s per radian
    float targetPosition = 0.0f;  // degrees

    template <class V>
    void Fields(V& v) {
        v("spring", spring);
        v("damper", damper);
        v("targetPosition", targetPosition);
    }
};

struct JointLimits {
    float min = 0.0f;  // degrees
    float max = 0.0f;  // degrees

    template <class V>
    void Fields(V& v) {
        v("min", min);
        v("max", max);
    }
};

struct JointMotor {
    float targetVelocity = 0.0f;  // degrees per second
    float force = 0.0f;           // largest torque the motor may use, N·m

    template <class V>
    void Fields(V& v) {
        v("targetVelocity", targetVelocity);
        v("force", force);
    }
};

// A hinge about z through `anchor`. Angles are this body's turn relative to the connected
// body (or the world) since the joint was made, in degrees.
//
// The spring goes through the Box2D joint motor, solved implicitly each step so that any
// stiffness is stable. With k = spring, c = damper, e = target − angle (radians), ω the
// relative speed, dt the step and I the inertia the hinge turns (on each side, the body and
// every body jointed to it beyond, about the anchor as if those joints were rigid; the two
// sides combined as 1 / (1/I₁ + 1/I₂)), implicit Euler gives the speed at the end of the step
//     ω' = (I·ω + G·dt·s) / (I + G·dt),   G = k·dt + c,   s = k·e / G,
// and the spring torque k·(e − ω'·dt) − c·ω' = G·(s − ω'). The motor gets ω' as its speed and
// that torque, plus G·0.03 rad/s, as its limit: the extra lets a joint that rests on its target
// hold against the other joints of a chain of stiff springs (a ragdoll), which would otherwise
// meet no resistance during the step and shake the chain. Free of other loads it lands on the
// implicit result; it never drives past ω', which lies between ω and s with s·dt ≤ e, so no
// step overshoots however stiff the spring; under a load it gives way like a spring, by up to
// load·dt²/I beyond what the stiffness gives. A weak spring runs out of torque and lags. A
// spring overrides the motor.
class HingeJoint final : public Joint {
public:
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool use);
    JointLimits limits() const { return limits_; }
    void setLimits(const JointLimits& limits);
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool use);
    JointMotor motor() const { return motor_; }
    void setMotor(const JointMotor& motor);
    bool useSpring() const { return useSpring_; }
    void setUseSpring(bool use);
    JointSpring spring() const { return spring_; }
    void setSpring(const JointSpring& spring);

    float angle() const;     // degrees
    float velocity() const;  // degrees per second

    template <class V>
    void Fields(V& v) {
        JointFields(v);
        v("useLimits", useLimits_);
        v("limits", limits_);
        v("useMotor", useMotor_);
        v("motor", motor_);
        v("useSpring", useSpring_);
        v("spring", spring_);
    }

protected:
    void Build(PhysicsJoint& record) override;
    void BeforeStep(PhysicsJoint& record, float dt) override;

private:
    bool useLimits_ = false;
    JointLimits limits_;
    bool useMotor_ = false;
    JointMotor motor_;
    bool useSpring_ = false;
    JointSpring spring_;

    // What the spring turns on each side, in the order the inertia is summed: found by a walk
    // over the joint graph, which only changes when joints or bodies come and go, not per step.
    std::vector<const b2Body*> ownSide_;
    std::vector<const b2Body*> connectedSide_;
    std::uint64_t sidesStamp_ = 0;  // PhysicsWorld::JointGraphStamp() when they were found
    const b2Joint* sidesJoint_ = nullptr;
};
