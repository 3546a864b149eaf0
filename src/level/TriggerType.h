#pragma once

#include "platform/scene/FieldCodec.h"

// Which contact phase a map event trigger answers. Only a label for the designer: the field of
// the map event that holds the trigger decides when it is asked.
enum class TriggerType : int { enter = 0, stay = 1, exit = 2 };
STICKFALL_ENUM_NAMES(TriggerType, "enter", "stay", "exit");
