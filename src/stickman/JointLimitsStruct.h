#pragma once

#include "platform/physics/HingeJoint.h"
#include "platform/scene/FieldCodec.h"

// A hinge's limits as stored data. The bounce settings are kept for the record only: our
// hinges stop dead at their limits.
struct JointLimitsStruct {
    float min = 0.0f;  // degrees
    float max = 0.0f;  // degrees
    float bounciness = 0.0f;
    float bounceMinVelocity = 0.0f;
    float contactDistance = 0.0f;

    JointLimitsStruct() = default;
    explicit JointLimitsStruct(const JointLimits& limits) : min(limits.min), max(limits.max) {}
    JointLimits GetJointLimit() const { return JointLimits{min, max}; }

    template <class V>
    void Fields(V& v) {
        v("min", min);
        v("max", max);
        v("bounciness", bounciness);
        v("bounceMinVelocity", bounceMinVelocity);
        v("contactDistance", contactDistance);
    }
};
