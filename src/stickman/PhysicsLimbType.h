#pragma once

#include <cstdint>

#include "platform/scene/FieldCodec.h"

// Only child limbs have their hinge steered towards the animated skeleton.
enum class PhysicsLimbType : std::int32_t { none = 0, root = 1, child = 2 };
STICKFALL_ENUM_NAMES(PhysicsLimbType, "none", "root", "child");
