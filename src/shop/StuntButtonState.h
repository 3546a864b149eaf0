#pragma once

#include "platform/scene/FieldCodec.h"

// How a stunt of the shop's list looks: not bought, bought, or worn in the run.
enum class StuntButtonState { equiped = 0, unlocked = 1, locked = 2 };
STICKFALL_ENUM_NAMES(StuntButtonState, "equiped", "unlocked", "locked");
