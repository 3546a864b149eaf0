#pragma once

#include "platform/scene/FieldCodec.h"

// How a property bar shows its value: as it is, or in whole steps of its separations.
enum class FloatPropertyDrawerMode { percistent = 0, integer = 1 };
STICKFALL_ENUM_NAMES(FloatPropertyDrawerMode, "percistent", "integer");
