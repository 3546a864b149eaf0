#pragma once

#include <vector>

#include "outfit/OutfitItem.h"

// The main piece on the right upper arm, and pieces on the right forearm and the left arm.
class ArmsItem : public OutfitItem {
public:
    Ref<OutfitItem> rarm2Item;
    Ref<OutfitItem> larm1Item;
    Ref<OutfitItem> larm2Item;

    template <class V>
    void Fields(V& v) {
        OutfitItem::Fields(v);
        v("rarm2Item", rarm2Item);
        v("larm1Item", larm1Item);
        v("larm2Item", larm2Item);
    }

    std::vector<OutfitItem*> Parts() const override {
        return {rarm2Item.get(), larm1Item.get(), larm2Item.get()};
    }
};
