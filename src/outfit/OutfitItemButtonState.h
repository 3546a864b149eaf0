/*
 * Defines a cell's three states and their text names, listed in the same order.
 */
#pragma once

#include "platform/scene/FieldCodec.h"

enum class OutfitItemButtonState { locked = 0, unlocked = 1, equiped = 2 };
STICKFALL_ENUM_NAMES(OutfitItemButtonState, "locked", "unlocked", "equiped");
