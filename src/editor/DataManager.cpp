/*
 * Keeps the list of saved worlds in memory and passes it to and from the save file.
 */
#include "editor/DataManager.h"

void DataManager::Awake() {
    KestrinSingleton<DataManager>::Awake();
    // Only the registered instance may touch the file; a duplicate stops here.
    if (m_Instance.get() != this) return;
    // A first start finds an empty list, so every later load finds the key.
    if (!file_.HasList()) SaveWorldList();
    saveWorldList = LoadWorldList();
}

bool DataManager::SaveWorldList() {
    ++writes_;
    return file_.Save(saveWorldList);
}

std::vector<std::shared_ptr<SaveWorld>> DataManager::LoadWorldList() {
    return file_.Load();
}

void DataManager::ChangeWorldMapName(const std::string& name) {
    if (!currentSaveWorld) return;
    currentSaveWorld->worldName = name;
    updateWorldMapName.Invoke(currentSaveWorld.get(), name);
    Log::Info("invoke from data manager");
    UpdateWorldList();
}

std::vector<std::shared_ptr<SaveItem>>& DataManager::LoadItemList() {
    if (!currentSaveWorld) {
        // Emptied on each call, so items a caller added to this fallback list do not show up
        // later.
        noItems_.clear();
        return noItems_;
    }
    return currentSaveWorld->saveItems;
}
