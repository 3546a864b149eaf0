#pragma once

#include "platform/scene/FieldCodec.h"

// A map event trigger's phase: `none` keeps it dormant until a level restart arms it.
enum class EventState : int { none = 0, ready_to_use = 1, used = 2 };
STICKFALL_ENUM_NAMES(EventState, "none", "ready_to_use", "used");
