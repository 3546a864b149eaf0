#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// One depth of background items: they move by `motion` times the camera's movement, against it.
struct ParalaxLayer {
    int layer = 0;
    float motion = 0.0f;
    std::vector<Ref<Transform>> items;
    int itemsCount = 0;

    template <class V>
    void Fields(V& v) {
        v("layer", layer);
        v("motion", motion);
        v("items", items);
        v("itemsCount", itemsCount);
    }
};
