#pragma once

#include <vector>

#include "outfit/OutfitItem.h"

// The main piece on the right thigh, and pieces on the rest of both legs.
class FootsItem : public OutfitItem {
public:
    Ref<OutfitItem> rleg2Item;
    Ref<OutfitItem> rleg3Item;
    Ref<OutfitItem> lleg1Item;
    Ref<OutfitItem> lleg2Item;
    Ref<OutfitItem> lleg3Item;

    template <class V>
    void Fields(V& v) {
        OutfitItem::Fields(v);
        v("rleg2Item", rleg2Item);
        v("rleg3Item", rleg3Item);
        v("lleg1Item", lleg1Item);
        v("lleg2Item", lleg2Item);
        v("lleg3Item", lleg3Item);
    }

    std::vector<OutfitItem*> Parts() const override {
        return {rleg2Item.get(), rleg3Item.get(), lleg1Item.get(), lleg2Item.get(),
                lleg3Item.get()};
    }
};
