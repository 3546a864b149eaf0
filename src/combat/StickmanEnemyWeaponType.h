#pragma once

#include "platform/scene/FieldCodec.h"

// The names are also the names of the weapon units that carry the guns.
enum class StickmanEnemyWeaponType { None = 0, Pistol = 1, Shotgun = 2, Rifle = 3 };
STICKFALL_ENUM_NAMES(StickmanEnemyWeaponType, "None", "Pistol", "Shotgun", "Rifle");
