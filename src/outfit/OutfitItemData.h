#pragma once

#include <string>
#include <vector>

#include "outfit/OutfitItemPurchaseState.h"
#include "outfit/OutfitSerializableFloatProperty.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// One item of the outfit catalogue. Its id is 100 x its type's index + its index in the type;
// index 0 of every type is the empty item, which is always owned and never drawn.
struct OutfitItemData {
    std::string outfitItemName;
    int outfitItemID = 0;
    int price = 0;
    OutfitItemPurchaseState state = OutfitItemPurchaseState::locked;  // restored at load
    Ref<GameObject> outfitPrefab;  // carries the item's OutfitItem; none for the empty item
    // Four entries in the order of GameData::outfitItemsPropertiesNames.
    std::vector<OutfitSerializableFloatProperty> properties;

    template <class V>
    void Fields(V& v) {
        v("outfitItemName", outfitItemName);
        v("outfitItemID", outfitItemID);
        v("price", price);
        v("outfitPrefab", outfitPrefab);
        v("properties", properties);
    }
};
