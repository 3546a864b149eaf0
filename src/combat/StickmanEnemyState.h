/*
 * Tells whether an enemy figure still lives or has died.
 */
#pragma once

#include "platform/scene/FieldCodec.h"

enum class StickmanEnemyState { alive = 0, dead = 1 };
STICKFALL_ENUM_NAMES(StickmanEnemyState, "alive", "dead");
