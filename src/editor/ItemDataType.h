#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/FieldCodec.h"

// The kind of a placeable item. Saved worlds name an item by this kind, so a world file
// stays readable when the palette's order or art changes.
enum class ItemDataType : std::int32_t { Box = 0, CircularSaw = 1, ExplosionGasolin = 2 };
STICKFALL_ENUM_NAMES(ItemDataType, "Box", "CircularSaw", "ExplosionGasolin");

// The name a world file uses for `type`, and the kind a name stands for (none when unknown).
std::string ItemDataTypeName(ItemDataType type);
std::optional<ItemDataType> ItemDataTypeFromName(std::string_view name);
