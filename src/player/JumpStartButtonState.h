#pragma once

#include "platform/scene/FieldCodec.h"

// One attempt of a start button: waiting, charging, fired (until the level resets).
enum class JumpStartButtonState { none = 0, pressed = 1, released = 2 };
STICKFALL_ENUM_NAMES(JumpStartButtonState, "none", "pressed", "released");
