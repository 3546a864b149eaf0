#pragma once

#include "platform/scene/FieldCodec.h"

// Which way a figure faces; it decides the side on which arm and foot offsets are laid.
enum class PhysicsCharacterOrientation { right = 0, left = 1 };
STICKFALL_ENUM_NAMES(PhysicsCharacterOrientation, "right", "left");
