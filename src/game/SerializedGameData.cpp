/*
 * Creates the level table once from its template and looks up level records by type and number.
 */
#include "game/SerializedGameData.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

SerializedGameData* SerializedGameData::instance() {
    if (instance_) return instance_.get();
    GameObject* prefab = Resources::Load(templatePath);
    if (!prefab) return nullptr;
    GameObject* copy = Instantiate(prefab);
    DontDestroyOnLoad(copy);
    instance_ = copy->GetComponent<SerializedGameData>();
    if (!instance_) Log::Error(std::string(templatePath) + " has no SerializedGameData component");
    return instance_.get();
}

LevelData SerializedGameData::GetLevelData(int levelType, int levelID) const {
    const std::vector<LevelData>* table = nullptr;
    if (levelType == parkourLevelType) table = &parkourLevelsData;
    if (levelType == killerLevelType) table = &killerLevelsData;
    // Records are matched by id, not by position, so the table may be in another order; of two
    // with the same id the first wins.
    if (table)
        for (const LevelData& level : *table)
            if (level.id == levelID) return level;
    return LevelData{};
}

void SerializedGameData::OnDestroy() {
    // Only the registered copy clears the slot.
    if (instance_.get() == this) instance_ = nullptr;
}
