#pragma once

#include <string>
#include <vector>

#include "outfit/OutfitItemData.h"

// The items of one type ("Helmets", "Chest", ...): the one worn and the one previewed.
struct OutfitItemTypeData {
    std::string typeName;
    int typeID = 0;
    int equipedItemID = 0;
    int selectedItemID = 0;  // a preview only; reset to the worn item on leaving the type
    std::vector<OutfitItemData> itemsData;

    template <class V>
    void Fields(V& v) {
        v("typeName", typeName);
        v("typeID", typeID);
        v("itemsData", itemsData);
    }
};
