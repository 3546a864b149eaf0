#pragma once

#include <cstdint>

#include "platform/scene/FieldCodec.h"

// Where a level is in its life. No controller ever enters `starting_motion`; the value stays
// so that the numbers keep their meaning.
enum class GameState : std::int32_t {
    before_start = 0,
    starting_motion = 1,
    gameplay = 2,
    after_gameplay = 3,
};
STICKFALL_ENUM_NAMES(GameState, "before_start", "starting_motion", "gameplay", "after_gameplay");
