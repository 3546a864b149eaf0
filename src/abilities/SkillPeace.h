/*
 * Holds one level's data; SkillsMenu reloads only the state from storage, while price and value
 * stay as set.
 */
#pragma once

#include "abilities/SkillIndicatorState.h"

// One level of a skill row.
struct SkillPeace {
    int id = 0;
    SkillIndicatorState state = SkillIndicatorState::locked;
    int price = 0;
    float value = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("state", state);
        v("price", price);
        v("value", value);
    }
};
