#pragma once

#include "platform/scene/FieldCodec.h"

// How firmly the ragdoll's joints follow the animation, from a rag to rigid. Each name is
// also a state of the joint-strength layer of the figure's animator.
enum class JointsFrequencyState {
    weak_3_joint = 0,
    weak_2_joint = 1,
    weak_1_joint = 2,
    weak_0_joint = 3,
    default_joint = 4,
    strong_0_joint = 5,
    strong_1_joint = 6,
    strong_2_joint = 7,
};
STICKFALL_ENUM_NAMES(JointsFrequencyState, "weak_3_joint", "weak_2_joint", "weak_1_joint",
                     "weak_0_joint", "default_joint", "strong_0_joint", "strong_1_joint",
                     "strong_2_joint");

// The state's animation state name.
inline const char* JointsFrequencyStateName(JointsFrequencyState state) {
    int i = static_cast<int>(state);
    return i >= 0 && i < EnumNames<JointsFrequencyState>::count
               ? EnumNames<JointsFrequencyState>::names[i]
               : "default_joint";
}
