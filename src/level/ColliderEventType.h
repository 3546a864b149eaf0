#pragma once

#include "platform/scene/FieldCodec.h"

// Whether a collider event sender fires on every contact or on the first one only.
enum class ColliderEventType : int { reusable = 0, single = 1 };
STICKFALL_ENUM_NAMES(ColliderEventType, "reusable", "single");
