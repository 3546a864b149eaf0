#pragma once

#include "platform/scene/FieldCodec.h"

// One level of an upgrade row: not bought, bought but switched off, or in use.
enum class SkillIndicatorState { locked = 0, unlocked = 1, used = 2 };
STICKFALL_ENUM_NAMES(SkillIndicatorState, "locked", "unlocked", "used");
