/*
 * Drives the editor's screens, from the world list through its pop-ups to the editing screen and
 * test play. List entries and DataManager share the same SaveWorld objects, so creating or
 * removing an entry changes the list in memory and then has it saved. Opening a world sets the
 * current world and save that the rest of the editor reads; closing it clears both. Switches
 * between editing and test play are announced through changeEditorState.
 */
#include "editor/EditorUIController.h"

#include "editor/DataManager.h"
#include "editor/ItemManager.h"
#include "editor/LevelButton.h"
#include "editor/WorldMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"

// An unset reference is skipped, so a scene may leave out any of the screens passed here.
void EditorUIController::Show(const Ref<GameObject>& object, bool show) {
    if (object) object->SetActive(show);
}

void EditorUIController::Start() {
    LoadLevelButton();
    CloseSettingPopUp();
    currentState = EditorState::LevelEditor;
    isMenu = true;
    currentLevelName = "";
    Show(popUp, false);
    Show(removePopUp, false);
    Show(mainCanvas, true);
    Show(levelEditor, false);
    // Both fields feed one handler, so currentLevelName holds whatever was typed last, whether for
    // a new world or a rename.
    if (nameField)
        nameField->onValueChanged().Subscribe(this,
                                              &EditorUIController::OnInputNameFieldValueChange);
    if (renameField)
        renameField->onValueChanged().Subscribe(this,
                                                &EditorUIController::OnInputNameFieldValueChange);
}

// Stacks the active rows downwards and fits the container to them. With entryHeight 110 and three
// active rows, the offsets are 0, -110 and -220 and the height is 330.
void EditorUIController::LateUpdate() {
    // The create button first, then the entries (each new one moves itself to the top).
    if (!isMenu || !buttonContainer) return;
    auto& rows = buttonContainer->transform()->children();
    int index = 0;
    for (Transform* row : rows) {
        auto* rect = row->gameObject()->GetComponent<RectTransform>();
        // An inactive row does not advance the index, so it leaves no gap.
        if (!rect || !rect->gameObject()->activeSelf()) continue;
        rect->setAnchoredPosition({rect->anchoredPosition().x, -entryHeight * index});
        ++index;
    }
    buttonContainer->setSizeDelta({buttonContainer->sizeDelta().x, entryHeight * index});
}

LevelButton* EditorUIController::NewEntry(const std::string& name) {
    if (!levelButtonPrefab || !buttonContainer) return nullptr;
    GameObject* entry = Instantiate(levelButtonPrefab.get(), buttonContainer->transform());
    entry->SetActive(true);
    auto* button = entry->GetComponent<LevelButton>();
    if (button) button->OnInit(name);
    return button;
}

void EditorUIController::LoadLevelButton() {
    DataManager* data = DataManager::instance();
    // The stored world replaces whatever the entry held after OnInit, so that RemoveButton can
    // later find it in the list by pointer.
    for (const std::shared_ptr<SaveWorld>& world : data->saveWorldList)
        if (LevelButton* button = NewEntry(world->worldName)) button->saveWorld = world;
}

void EditorUIController::OpenPopUp() {
    Show(popUp, true);
}

// Clears the typed name as well, so a cancelled name is not carried over to the next world.
void EditorUIController::ClosePopUp() {
    currentLevelName = "";
    if (nameField) nameField->setText("");
    Show(popUp, false);
}

void EditorUIController::OnInputNameFieldValueChange(const std::string& text) {
    currentLevelName = text;
}

void EditorUIController::OpenSettingPopUp() {
    // Puts away a rename pop-up left open earlier, so the settings open without it.
    CloseRenameMapPopUp();
    DataManager* data = DataManager::instance();
    if (settingWorldMapName && data->currentSaveWorld)
        settingWorldMapName->setText(data->currentSaveWorld->worldName);
    Show(settingPopUp, true);
}

void EditorUIController::CloseSettingPopUp() {
    Show(settingPopUp, false);
}

void EditorUIController::OpenRenameMapPopUp() {
    DataManager* data = DataManager::instance();
    if (renameField)
        renameField->setText(data->currentSaveWorld ? data->currentSaveWorld->worldName : "");
    Show(renameMapPopUp, true);
}

void EditorUIController::CloseRenameMapPopUp() {
    Show(renameMapPopUp, false);
}

// The entry must be built before ClosePopUp, which empties currentLevelName. The entry's world is
// added to the list before saving, so the write includes it.
void EditorUIController::CreateLevelButton() {
    LevelButton* button = NewEntry(currentLevelName);
    if (!button) return;
    DataManager* data = DataManager::instance();
    data->saveWorldList.push_back(button->saveWorld);
    ClosePopUp();
    data->SaveWorldList();
}

void EditorUIController::RemoveButton(LevelButton* button) {
    if (!button) return;
    DataManager* data = DataManager::instance();
    auto& list = data->saveWorldList;
    // Compares shared pointers, not names, so of two worlds with the same name only the chosen one
    // is removed.
    auto it = std::find(list.begin(), list.end(), button->saveWorld);
    if (it != list.end()) list.erase(it);
    // An entry may have no world map yet; then only the entry itself is destroyed.
    if (button->currentWorldMap) Destroy(button->currentWorldMap->gameObject());
    Destroy(button->gameObject());
    data->SaveWorldList();
}

void EditorUIController::AskRemoveButton(LevelButton* button) {
    if (!removePopUp) {
        RemoveButton(button);
        return;
    }
    pendingRemove_ = button;
    Show(removePopUp, true);
}

void EditorUIController::ConfirmRemoveButton() {
    Show(removePopUp, false);
    // The pending entry is taken out before the field is cleared. If it is null by now,
    // RemoveButton does nothing.
    LevelButton* button = pendingRemove_.get();
    pendingRemove_ = nullptr;
    RemoveButton(button);
}

void EditorUIController::CancelRemoveButton() {
    pendingRemove_ = nullptr;
    Show(removePopUp, false);
}

void EditorUIController::ChangeWorldMapName() {
    DataManager* data = DataManager::instance();
    data->ChangeWorldMapName(currentLevelName);
    // The label is read back from the save rather than from the typed text, and an empty name is
    // shown as the placeholder.
    if (settingWorldMapName && data->currentSaveWorld)
        settingWorldMapName->setText(data->currentSaveWorld->worldName.empty()
                                         ? LevelButton::noName
                                         : data->currentSaveWorld->worldName);
    CloseRenameMapPopUp();
}

// The current world and save are set before the event and the item load, so code that runs in
// either already sees the newly opened world. The editing screen is shown last.
void EditorUIController::OpenLevelEditor(WorldMap* world, std::shared_ptr<SaveWorld> saveWorld) {
    if (!world) return;
    currentWorld = world;
    isMenu = false;
    world->gameObject()->SetActive(true);
    DataManager::instance()->currentSaveWorld = std::move(saveWorld);
    updateCurrentWorld.Invoke(world);
    // Holders live on with their hidden world, so a world opened again is not filled twice.
    if (!world->filled) {
        world->filled = true;
        ItemManager::instance()->LoadSaveItem(world->transform());
    }
    Show(mainCanvas, false);
    Show(popUp, false);
    Show(levelEditor, true);
}

void EditorUIController::CloseLevelEditor() {
    // Test play ends while currentWorld is still set, so listeners to the state event can still
    // reach the world. This call also shows the editing screen, which is why that is hidden again
    // further down.
    if (currentState == EditorState::Gameplay) ChangeToEditorState();
    isMenu = true;
    if (currentWorld) currentWorld->gameObject()->SetActive(false);
    currentWorld = nullptr;
    DataManager::instance()->currentSaveWorld = nullptr;
    Show(mainCanvas, true);
    Show(popUp, false);
    Show(levelEditor, false);
}

// Needs an open world. The state is stored before the event is raised, so listeners that read
// currentState agree with the value they are handed.
void EditorUIController::ChangeToGamePlayState() {
    if (!currentWorld) return;
    currentState = EditorState::Gameplay;
    Show(levelEditor, false);
    changeEditorState.Invoke(EditorState::Gameplay);
}

void EditorUIController::ChangeToEditorState() {
    currentState = EditorState::LevelEditor;
    Show(levelEditor, true);
    changeEditorState.Invoke(EditorState::LevelEditor);
}

WorldMap* EditorUIController::CreateWorldMap() {
    // Callers get null when no prefab is set. A missing mapContainer is allowed, and the world is
    // then created without a parent.
    if (!worldMapPrefab) return nullptr;
    GameObject* world =
        Instantiate(worldMapPrefab.get(), mapContainer ? mapContainer.get() : nullptr);
    return world->GetComponent<WorldMap>();
}
