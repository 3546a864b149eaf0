#pragma once

#include "platform/scene/FieldCodec.h"
#include "stickman/JointsFrequencyState.h"

// A joint strength that applies once the figure has been in the air, or on the ground, for
// at least the given time. Only the time of the side the figure is on counts.
struct JointsFrequencyStateCondition {
    JointsFrequencyState stateValue = JointsFrequencyState::default_joint;
    float minAirTimeNeeded = 0.0f;     // s
    float minGroundTimeNeeded = 0.0f;  // s

    template <class V>
    void Fields(V& v) {
        v("stateValue", stateValue);
        v("minAirTimeNeeded", minAirTimeNeeded);
        v("minGroundTimeNeeded", minGroundTimeNeeded);
    }
};
