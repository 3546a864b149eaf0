#pragma once

#include "platform/physics/HingeJoint.h"
#include "platform/scene/FieldCodec.h"

// A hinge's motor as stored data. `freeSpin` is kept for the record only: our motors always
// brake towards their target speed.
struct JointMotorStruct {
    float force = 0.0f;  // N·m
    bool freeSpin = false;
    float targetVelocity = 0.0f;  // degrees per second

    JointMotorStruct() = default;
    explicit JointMotorStruct(const JointMotor& motor)
        : force(motor.force), targetVelocity(motor.targetVelocity) {}
    JointMotor GetJointMotor() const { return JointMotor{targetVelocity, force}; }

    template <class V>
    void Fields(V& v) {
        v("force", force);
        v("freeSpin", freeSpin);
        v("targetVelocity", targetVelocity);
    }
};
