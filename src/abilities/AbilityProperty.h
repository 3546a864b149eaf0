#pragma once

#include <string>
#include <vector>

#include "abilities/AbilityPropertyDrawer.h"
#include "platform/core/Ref.h"

// One ability on sale: its levels are bought one after another, and the highest level in
// use gives the multiplier that the figure reads when it starts moving.
struct AbilityProperty {
    std::string name;
    std::vector<int> progress;  // SkillIndicatorState of each level
    std::vector<int> prices;
    std::vector<float> values;  // recomputed at every load
    Ref<AbilityPropertyDrawer> propertyDrawer;
    float currentUsedValue = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("progress", progress);
        v("prices", prices);
        v("propertyDrawer", propertyDrawer);
    }

    int levels() const { return static_cast<int>(prices.size()); }
};
