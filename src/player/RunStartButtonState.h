#pragma once

#include "platform/scene/FieldCodec.h"

// One attempt of a run control: waiting, held, used (until the level resets).
enum class RunStartButtonState { none = 0, pressed = 1, released = 2 };
STICKFALL_ENUM_NAMES(RunStartButtonState, "none", "pressed", "released");
