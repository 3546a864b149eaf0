#pragma once

#include "platform/scene/FieldCodec.h"

// Whether a floating icon's target offset is in world axes or the target's own.
enum class TargetRelativeOffset { world = 0, local = 1 };
STICKFALL_ENUM_NAMES(TargetRelativeOffset, "world", "local");
