#pragma once

#include "platform/scene/FieldCodec.h"

// How a level starts: the figure jumps from where it stands, or runs up to the run zone.
enum class StickmanMotionStartType { jump_from_position = 0, run = 1 };
STICKFALL_ENUM_NAMES(StickmanMotionStartType, "jump_from_position", "run");
