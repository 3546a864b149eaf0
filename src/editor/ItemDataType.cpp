/*
 * Maps item kinds to names and back through one table.
 */
#include "editor/ItemDataType.h"

std::string ItemDataTypeName(ItemDataType type) {
    int index = static_cast<int>(type);
    // A value outside the table gives its number, such as "7", which ItemDataTypeFromName turns
    // into none.
    if (index < 0 || index >= EnumNames<ItemDataType>::count) return std::to_string(index);
    return EnumNames<ItemDataType>::names[index];
}

std::optional<ItemDataType> ItemDataTypeFromName(std::string_view name) {
    for (int i = 0; i < EnumNames<ItemDataType>::count; ++i)
        if (name == EnumNames<ItemDataType>::names[i]) return static_cast<ItemDataType>(i);
    return std::nullopt;
}
