/*
 * Copies props from a list of templates by name and loads scenes, with the active scene loaded
 * again by its own name as the reset.
 */
#include "level/BuoyancySceneManager.h"

#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

void BuoyancySceneManager::SpawnItem(std::string name) {
    for (const Ref<GameObject>& item : items) {
        // Empty entries are skipped, and the first match ends the search, so a later template of
        // the same name is not reached.
        if (!item || item->name() != name) continue;
        GameObject* copy =
            Instantiate(item.get(), transform()->position(), item->transform()->rotation());
        // Makes the copy active even when its template is kept inactive.
        copy->SetActive(true);
        return;
    }
    Log::Warning("BuoyancySceneManager has no item named '" + name + "'");
}

void BuoyancySceneManager::ResetScene() {
    SceneManager::LoadScene(SceneManager::GetActiveScene().name);
}

void BuoyancySceneManager::Test2DScene() {
    SceneManager::LoadScene("2DDemoScene");
}

void BuoyancySceneManager::Test3DScene() {
    SceneManager::LoadScene("DemoScene");
}
