/*
 * Tells a living figure from a dead one, with text names listed in value order.
 */
#pragma once

#include "platform/scene/FieldCodec.h"

enum class StickmanPlayerState { alive = 0, dead = 1 };
STICKFALL_ENUM_NAMES(StickmanPlayerState, "alive", "dead");
