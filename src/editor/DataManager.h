#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/SaveWorld.h"
#include "editor/WorldListFile.h"
#include "game/KestrinSingleton.h"
#include "platform/core/Event.h"

// The editor's worlds: the list in memory is the truth for the scene, read once when the
// store is created, and written back whole after every change.
class DataManager : public KestrinSingleton<DataManager> {
public:
    std::vector<std::shared_ptr<SaveWorld>> saveWorldList;
    std::shared_ptr<SaveWorld> currentSaveWorld;
    // The world-list entries' labels: told which world was renamed and its new name.
    Event<const SaveWorld*, const std::string&> updateWorldMapName;

    template <class V>
    void Fields(V&) {}

    void Awake() override;

    bool SaveWorldList();
    std::vector<std::shared_ptr<SaveWorld>> LoadWorldList();
    bool UpdateWorldList() { return SaveWorldList(); }
    // Renames the open world (and only its entry); nothing when no world is open.
    void ChangeWorldMapName(const std::string& name);
    // The open world's items (the list itself); an empty list when no world is open.
    std::vector<std::shared_ptr<SaveItem>>& LoadItemList();

    // How many times the list was written since the store was created.
    int writes() const { return writes_; }

private:
    WorldListFile file_;
    std::vector<std::shared_ptr<SaveItem>> noItems_;
    int writes_ = 0;
};
