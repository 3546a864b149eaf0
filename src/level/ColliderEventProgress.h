/*
 * Records whether a collider event sender has already fired.
 */
#pragma once

#include "platform/scene/FieldCodec.h"

enum class ColliderEventProgress : int { none = 0, used = 1 };
STICKFALL_ENUM_NAMES(ColliderEventProgress, "none", "used");
