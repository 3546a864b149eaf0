#pragma once

#include "platform/scene/FieldCodec.h"

// The run zone's phases, from the start of the run-up to the run jump.
enum class RunZoneState : int {
    none = 0,
    motion_started = 1,
    zone_entered = 2,
    zone_all_detected = 3,
    zone_left = 4,
};
STICKFALL_ENUM_NAMES(RunZoneState, "none", "motion_started", "zone_entered", "zone_all_detected",
                     "zone_left");
