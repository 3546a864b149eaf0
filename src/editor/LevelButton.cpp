/*
 * Ties an entry of the world list to its hidden world object and its saved record. OnInit makes
 * the object and names the entry; Start then places the entry in the list and listens for renames.
 * Opening and removing go through the UI controller.
 */
#include "editor/LevelButton.h"

#include "editor/DataManager.h"
#include "editor/EditorUIController.h"
#include "editor/WorldMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIText.h"

void LevelButton::OnInit(const std::string& name) {
    currentWorldMap = EditorUIController::instance()->CreateWorldMap();
    if (currentWorldMap) currentWorldMap->gameObject()->SetActive(false);
    UpdateButtonName(name);
    // Takes buttonName, not the argument, so an empty name is stored as "No Name" too.
    saveWorld->worldName = buttonName;
}

void LevelButton::UpdateButtonName(const std::string& name) {
    buttonName = name.empty() ? noName : name;
    if (buttonText) buttonText->setText(buttonName);
}

void LevelButton::Start() {
    if (currentWorldMap && !currentWorldMap->gameObject()->activeSelf())
        currentWorldMap->gameObject()->SetActive(false);
    // Right after the create button: the newest world is at the top of the list.
    transform()->SetSiblingIndex(1);
    DataManager::instance()->updateWorldMapName.Subscribe(this, &LevelButton::OnWorldRenamed);
    listening_ = true;
}

void LevelButton::OnDestroy() {
    // An entry destroyed before Start has not subscribed, and the data manager may be gone first.
    if (listening_ && DataManager::m_Instance)
        DataManager::m_Instance->updateWorldMapName.Unsubscribe(this, &LevelButton::OnWorldRenamed);
}

// Worlds are matched by address, so two with the same name stay apart.
void LevelButton::OnWorldRenamed(const SaveWorld* world, const std::string& name) {
    // Every entry hears of a rename; only the renamed world's own label changes.
    if (world == saveWorld.get()) UpdateButtonName(name);
}

void LevelButton::OnCloseButtonPressed() {
    EditorUIController::instance()->AskRemoveButton(this);
}

void LevelButton::OpenLevelEditor() {
    EditorUIController::instance()->OpenLevelEditor(currentWorldMap.get(), saveWorld);
}
