/*
 * Shows the in-game display while a world is test-played and puts it away while one is edited.
 * Start copies the editor controller's lives to the counter, subscribes to the editor UI's state
 * event and applies the state already in force; OnDestroy ends the subscription. Results pass
 * through the base class first and are then trimmed for the editor.
 */
#include "editor/EditorCanvasManager.h"

#include "editor/EditorControllerBase.h"
#include "editor/EditorResultCanvas.h"
#include "editor/EditorUIController.h"
#include "platform/core/GameObject.h"
#include "ui/InGameCanvasController.h"

EditorCanvasManager* EditorCanvasManager::instance() {
    // Inactive objects are included because this display deactivates its own object while editing
    // and must still be found when a test play begins.
    return FindObjectOfType<EditorCanvasManager>(true);
}

void EditorCanvasManager::Start() {
    if (EditorControllerBase* controller = EditorControllerBase::instance())
        if (inGameCanvasController)
            inGameCanvasController->SetLifesCount(controller->playerLifesCount,
                                                  controller->maxPlayerLifesCount);
    EditorUIController* ui = EditorUIController::instance();
    ui->changeEditorState.Subscribe(this, &EditorCanvasManager::OnEditorStateChanged);
    listening_ = true;
    // The event reports changes, not the present state, so the handler is called once by hand;
    // otherwise a display active at load would stay up.
    OnEditorStateChanged(ui->currentState == EditorState::Gameplay ? EditorState::Gameplay
                                                                   : EditorState::LevelEditor);
}

void EditorCanvasManager::OnDestroy() {
    if (listening_ && EditorUIController::m_Instance)
        EditorUIController::m_Instance->changeEditorState.Unsubscribe(
            this, &EditorCanvasManager::OnEditorStateChanged);
    CanvasManager::OnDestroy();
}

void EditorCanvasManager::OnEditorStateChanged(EditorState state) {
    // The display belongs to test play; while editing, the palette has the screen.
    gameObject()->SetActive(state == EditorState::Gameplay);
}

void EditorCanvasManager::HideGameResult() {
    if (auto* result = dynamic_cast<EditorResultCanvas*>(gameResultCanvas.get())) result->Hide();
}

void EditorCanvasManager::ShowGameResult(GameResult result, GameType type) {
    CanvasManager::ShowGameResult(result, type);
    // Runs after the base call, so buttons switched on there end up hidden.
    if (auto* editorResult = dynamic_cast<EditorResultCanvas*>(gameResultCanvas.get()))
        editorResult->HideNextLevelButtons();
}
