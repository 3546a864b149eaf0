#pragma once

#include "platform/scene/FieldCodec.h"

// Where a gun stands in its fire cycle.
enum class WeaponState { ready_to_shot = 0, cooldown = 1, reloading = 2, broken = 3 };
STICKFALL_ENUM_NAMES(WeaponState, "ready_to_shot", "cooldown", "reloading", "broken");
