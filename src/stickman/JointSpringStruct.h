/*
 * Holds a hinge's spring as stored data and converts it both ways.
 */
#pragma once

#include "platform/physics/HingeJoint.h"
#include "platform/scene/FieldCodec.h"

struct JointSpringStruct {
    float damper = 0.0f;
    float spring = 0.0f;
    float targetPosition = 0.0f;  // degrees

    JointSpringStruct() = default;
    explicit JointSpringStruct(const JointSpring& s)
        : damper(s.damper), spring(s.spring), targetPosition(s.targetPosition) {}
    // JointSpring takes spring before damper, the reverse of the fields here; swapped floats would
    // still compile.
    JointSpring GetJointSpring() const { return JointSpring{spring, damper, targetPosition}; }

    template <class V>
    void Fields(V& v) {
        v("damper", damper);
        v("spring", spring);
        v("targetPosition", targetPosition);
    }
};
