/*
 * A named, ordered list of items; on a shared limb the last item's showParentGraphics wins.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/scene/FieldCodec.h"
#include "stickman/SkinItem.h"

struct SkinOutfit {
    std::string skinName;
    std::vector<SkinItem> items;

    template <class V>
    void Fields(V& v) {
        v("skinName", skinName);
        v("items", items);
    }
};
