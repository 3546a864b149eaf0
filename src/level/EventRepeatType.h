#pragma once

#include "platform/scene/FieldCodec.h"

// How often a map event's trigger may fire: only `multiple` fires again once used.
enum class EventRepeatType : int { none = 0, once = 1, multiple = 2 };
STICKFALL_ENUM_NAMES(EventRepeatType, "none", "once", "multiple");
