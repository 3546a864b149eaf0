/*
 * Sorts damage into three kinds and gives each a text name.
 */
#pragma once

#include "platform/scene/FieldCodec.h"

enum class DamageType { collision = 0, bullet = 1, other = 2 };
STICKFALL_ENUM_NAMES(DamageType, "collision", "bullet", "other");
