#pragma once

#include <string>
#include <vector>

#include "game/LevelData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The designer-made level table (the prefab "GameData/SerializedGameData") and the keys of
// level progress in the store.
class SerializedGameData : public Component {
public:
    static constexpr int parkourLevelType = 0;
    static constexpr int killerLevelType = 1;
    static constexpr int lockedLevel = 0;
    static constexpr int unlockedLevel = 1;
    static constexpr int completedLevel = 2;
    static constexpr const char* templatePath = "GameData/SerializedGameData";

    // Made on first use from the template and kept across scene changes.
    static SerializedGameData* instance();

    // A copy of the record with that id in the table of that type; four zeros when the type
    // is unknown or no record matches.
    LevelData GetLevelData(int levelType, int levelID) const;
    static std::string GetParkourFormat(int id) { return "parkour_level_" + std::to_string(id); }
    static std::string GetKillerFormat(int id) { return "killer_level_" + std::to_string(id); }

    std::vector<LevelData> parkourLevelsData;
    std::vector<LevelData> killerLevelsData;

    void OnDestroy() override;

    template <class V>
    void Fields(V& v) {
        v("parkourLevelsData", parkourLevelsData);
        v("killerLevelsData", killerLevelsData);
    }

private:
    static inline Ref<SerializedGameData> instance_;
};
