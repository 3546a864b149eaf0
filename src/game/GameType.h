#pragma once

#include <cstdint>

#include "platform/scene/FieldCodec.h"

// The mode of the loaded scene; `none` for the menu and any scene that is not a level.
enum class GameType : std::int32_t {
    none = 0,
    parkour = 1,
    killer = 2,
};
STICKFALL_ENUM_NAMES(GameType, "none", "parkour", "killer");
