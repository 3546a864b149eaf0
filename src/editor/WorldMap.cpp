/*
 * Switches a world's camera and play canvas as the editor changes state. Start applies the level
 * editor state first, so both are off before the first event arrives, then subscribes; OnDestroy
 * ends that subscription.
 */
#include "editor/WorldMap.h"

#include "editor/EditorUIController.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

void WorldMap::Start() {
    ChangeState(EditorState::LevelEditor);
    EditorUIController::instance()->changeEditorState.Subscribe(this, &WorldMap::ChangeState);
    listening_ = true;
}

void WorldMap::OnDestroy() {
    // The controller can be gone before this world, so its pointer is tested first.
    if (listening_ && EditorUIController::m_Instance)
        EditorUIController::m_Instance->changeEditorState.Unsubscribe(this, &WorldMap::ChangeState);
}

void WorldMap::ChangeState(EditorState state) {
    currentState = state;
    // A hidden world keeps its camera off: only the open world is ever seen in test play.
    bool play = state == EditorState::Gameplay && gameObject()->activeInHierarchy();
    if (worldCamera) worldCamera->setEnabled(play);
    if (inGameCanvas) inGameCanvas->SetActive(play);
}

void WorldMap::ChangeToEditorState() {
    EditorUIController::instance()->ChangeToEditorState();
}
