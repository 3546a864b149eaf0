#pragma once

#include "platform/scene/FieldCodec.h"

// What a level button shows. The numbers are also what the level progress stores per level.
enum class MenuLevelButtonState { locked = 0, unlocked = 1, completed = 2 };
STICKFALL_ENUM_NAMES(MenuLevelButtonState, "locked", "unlocked", "completed");
