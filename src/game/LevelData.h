#pragma once

#include <cstdint>

// One level of the level table: its number, its mode and what winning it pays.
struct LevelData {
    std::int32_t id = 0;    // level number, as in the scene name "Parkour_<id>"
    std::int32_t type = 0;  // SerializedGameData::parkourLevelType or killerLevelType
    std::int32_t firstReward = 0;      // coins for the first completion
    std::int32_t susequentReward = 0;  // coins for every later completion

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("type", type);
        v("firstReward", firstReward);
        v("susequentReward", susequentReward);
    }
    friend bool operator==(const LevelData&, const LevelData&) = default;
};
