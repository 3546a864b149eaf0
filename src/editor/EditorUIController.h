/*
 * Holds the scene references and shared state behind the editor's screens. The references are
 * listed in Fields, while the current state, open world and typed name change at run time. Other
 * editor classes read currentWorld and currentState and subscribe to changeEditorState to follow
 * the switch between editing and test play.
 */
#pragma once

#include <memory>
#include <string>

#include "editor/EditorState.h"
#include "editor/LevelButton.h"
#include "editor/SaveWorld.h"
#include "editor/WorldMap.h"
#include "game/KestrinSingleton.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"

// The editor's screens: the world list with its pop-ups, and the editing screen of the open
// world, and the switch between editing and test play.
class EditorUIController : public KestrinSingleton<EditorUIController> {
public:
    Ref<GameObject> mainCanvas;
    Ref<GameObject> popUp;
    Ref<GameObject> levelEditor;
    Ref<GameObject> settingPopUp;
    Ref<GameObject> renameMapPopUp;
    // Copied once per world entry, under buttonContainer.
    Ref<GameObject> levelButtonPrefab;
    // Its children are the rows that LateUpdate places, and its height follows the number of
    // active ones.
    Ref<RectTransform> buttonContainer;
    Ref<GameObject> createLevelButton;
    Ref<UIText> settingWorldMapName;
    Ref<GameObject> worldMapPrefab;
    Ref<Transform> mapContainer;
    // The question before a world is deleted, and the fields whose text is the typed name.
    Ref<GameObject> removePopUp;
    Ref<InputField> nameField;
    Ref<InputField> renameField;
    float entryHeight = 110.0f;

    EditorState currentState = EditorState::LevelEditor;
    // True while the world list is in use; LateUpdate leaves the rows alone otherwise.
    bool isMenu = true;
    // Raised after currentState has been updated.
    Event<EditorState> changeEditorState;
    // The open world, or null while the list is shown; test play cannot start without it.
    Ref<WorldMap> currentWorld;
    // Raised once the opened world is active and its save is current, but before its items are
    // loaded for the first time.
    Event<WorldMap*> updateCurrentWorld;
    // The last text from either name field; creating and renaming both read it.
    std::string currentLevelName;

    // Lists the scene references and the row height. Run-time state, the events and the pending
    // removal are left out.
    template <class V>
    void Fields(V& v) {
        v("mainCanvas", mainCanvas);
        v("popUp", popUp);
        v("levelEditor", levelEditor);
        v("settingPopUp", settingPopUp);
        v("renameMapPopUp", renameMapPopUp);
        v("levelButtonPrefab", levelButtonPrefab);
        v("buttonContainer", buttonContainer);
        v("createLevelButton", createLevelButton);
        v("settingWorldMapName", settingWorldMapName);
        v("worldMapPrefab", worldMapPrefab);
        v("mapContainer", mapContainer);
        v("removePopUp", removePopUp);
        v("nameField", nameField);
        v("renameField", renameField);
        v("entryHeight", entryHeight);
    }

    void Start() override;
    void LateUpdate() override;

    void LoadLevelButton();
    void OpenPopUp();
    void ClosePopUp();
    void OnInputNameFieldValueChange(const std::string& text);
    void OpenSettingPopUp();
    void CloseSettingPopUp();
    void OpenRenameMapPopUp();
    void CloseRenameMapPopUp();
    void CreateLevelButton();
    // Removes without asking, and ignores null.
    void RemoveButton(LevelButton* button);
    // The entry's close button: asks first when the scene has the question.
    void AskRemoveButton(LevelButton* button);
    void ConfirmRemoveButton();
    void CancelRemoveButton();
    void ChangeWorldMapName();
    void OpenLevelEditor(WorldMap* world, std::shared_ptr<SaveWorld> saveWorld);
    void CloseLevelEditor();
    void ChangeToGamePlayState();
    void ChangeToEditorState();
    bool IsState(EditorState state) const { return currentState == state; }
    WorldMap* CreateWorldMap();

private:
    // Gives null when the prefab, the container or the copy's LevelButton is missing, so callers
    // must check the result.
    LevelButton* NewEntry(const std::string& name);
    static void Show(const Ref<GameObject>& object, bool show);
    // The entry waiting for an answer to the removal question; confirming and cancelling both
    // clear it.
    Ref<LevelButton> pendingRemove_;
};
