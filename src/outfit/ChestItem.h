#pragma once

#include <vector>

#include "outfit/OutfitItem.h"

// The main piece on the hips or the chest, and a piece on each upper part of the spine.
class ChestItem : public OutfitItem {
public:
    Ref<OutfitItem> spine1Item;
    Ref<OutfitItem> spine2Item;

    template <class V>
    void Fields(V& v) {
        OutfitItem::Fields(v);
        v("spine1Item", spine1Item);
        v("spine2Item", spine2Item);
    }

    std::vector<OutfitItem*> Parts() const override { return {spine1Item.get(), spine2Item.get()}; }
};
