#pragma once

#include "platform/scene/FieldCodec.h"

// An outfit item's ownership, as stored per item: bought items never go back to `locked`.
enum class OutfitItemPurchaseState { locked = 0, unlocked = 1, equiped = 2 };
STICKFALL_ENUM_NAMES(OutfitItemPurchaseState, "locked", "unlocked", "equiped");
