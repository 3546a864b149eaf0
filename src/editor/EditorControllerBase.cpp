/*
 * Runs test play of the open editor world. The editor UI's state event drives it: a switch in
 * either direction stops slow motion, and a switch to Gameplay goes on to BeginTestPlay, which
 * finds the world's objects, resets them and starts an attempt. Figure, camera and run zone are
 * searched for on first use and cached; each getter first checks that the cache still belongs to
 * the open world.
 */
#include "editor/EditorControllerBase.h"

#include "editor/DataManager.h"
#include "editor/EditorCameraFollow.h"
#include "editor/EditorCanvasManager.h"
#include "editor/EditorRunZoneTrigger.h"
#include "editor/EditorStickmanPlayer.h"
#include "editor/EditorUIController.h"
#include "editor/LevelButton.h"
#include "editor/WorldMap.h"
#include "game/GameEvents.h"
#include "game/ILevelHud.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "player/SlowmotionManager.h"

namespace {

// A null root widens the search from one world to the whole scene. Both searches ask for inactive
// objects too.
template <class T>
T* FindUnder(Transform* root) {
    if (root) return root->gameObject()->GetComponentInChildren<T>(true);
    return FindObjectOfType<T>(true);
}

}  // namespace

EditorControllerBase* EditorControllerBase::instance() {
    if (!instance_) instance_ = FindObjectOfType<EditorControllerBase>();
    return instance_.get();
}

void EditorControllerBase::Awake() {
    // Not the level scenes' creation step: no level from the scene name, lives as set.
    if (!instance_) instance_ = this;
    // The handler is a GameControllerBase member, so this is cast to that type to match the member
    // pointer.
    RegisterGameEvent(GameEvent::on_start_gameplay,
                      GameAction::Bind(static_cast<GameControllerBase*>(this),
                                       &GameControllerBase::OnStartGameplay));
    if (EditorUIController* ui = EditorUIController::instance()) {
        ui->changeEditorState.Subscribe(this, &EditorControllerBase::OnEditorStateChanged);
        listening_ = true;
    }
}

void EditorControllerBase::OnDestroy() {
    // The stored pointer is read directly instead of calling instance(), so teardown does not
    // start a lookup for a controller that may already be gone.
    if (listening_ && EditorUIController::m_Instance)
        EditorUIController::m_Instance->changeEditorState.Unsubscribe(
            this, &EditorControllerBase::OnEditorStateChanged);
    // Cleared only by its holder; a second controller being destroyed must not wipe the reference
    // to the first.
    if (instance_.get() == this) instance_ = nullptr;
    GameControllerBase::OnDestroy();
}

// Returns null both without a UI controller and with no world open, and FindUnder treats both as a
// whole-scene search.
Transform* EditorControllerBase::LookupRoot() const {
    EditorUIController* ui = EditorUIController::m_Instance.get();
    if (!ui) return nullptr;
    WorldMap* world = ui->currentWorld.get();
    return world ? world->transform() : nullptr;
}

void EditorControllerBase::ForgetOtherWorld() {
    EditorUIController* ui = EditorUIController::m_Instance.get();
    WorldMap* open = ui ? ui->currentWorld.get() : nullptr;
    // Example: after a run in one world, opening a second makes the two pointers differ, so all
    // five references are dropped and the next getter searches again. While the same world stays
    // open, the cache is kept.
    if (open == lookedUpIn_.get()) return;
    lookedUpIn_ = open;
    player_ = nullptr;
    camera_ = nullptr;
    runZone_ = nullptr;
    stickmanPlayer_ = nullptr;
    runZoneTrigger_ = nullptr;
}

EditorStickmanPlayer* EditorControllerBase::editorPlayer() {
    ForgetOtherWorld();
    if (!player_) {
        player_ = FindUnder<EditorStickmanPlayer>(LookupRoot());
        // The controls, the display and the run zone ask the player class for the figure.
        if (player_) player_->MakeCurrent();
    }
    return player_.get();
}

EditorCameraFollow* EditorControllerBase::editorCamera() {
    ForgetOtherWorld();
    if (!camera_) {
        camera_ = FindUnder<EditorCameraFollow>(LookupRoot());
        if (camera_) camera_->MakeCurrent();
    }
    return camera_.get();
}

EditorRunZoneTrigger* EditorControllerBase::editorRunZone() {
    ForgetOtherWorld();
    if (!runZone_) runZone_ = FindUnder<EditorRunZoneTrigger>(LookupRoot());
    return runZone_.get();
}

ILevelPlayer* EditorControllerBase::stickmanPlayer() {
    return editorPlayer();
}

IRunZoneTrigger* EditorControllerBase::runZoneTrigger() {
    return editorRunZone();
}

void EditorControllerBase::RestartLevel() {
    if (IRunZoneTrigger* zone = runZoneTrigger()) zone->LevelReset();
    ClearResult();
}

void EditorControllerBase::OnEditorStateChanged(EditorState state) {
    // Slow motion of a run zone left half-way must not outlast the run.
    if (SlowmotionManager* slow = SlowmotionManager::instance()) slow->StopSlowmotion();
    if (state == EditorState::Gameplay) BeginTestPlay();
}

// Order matters here: the display comes up first, then the world's objects are found and reset,
// then the lives are refilled before the attempt starts. The old result screen is put away last.
void EditorControllerBase::BeginTestPlay() {
    EditorCanvasManager* canvas = EditorCanvasManager::instance();
    // The display is put away while editing; it must be up before it is reset.
    if (canvas) canvas->OnEditorStateChanged(EditorState::Gameplay);
    // Called for the side effect: a figure or camera found anew makes itself the scene's current
    // one before the attempt starts.
    editorPlayer();
    editorCamera();
    if (IRunZoneTrigger* zone = runZoneTrigger()) zone->LevelReset();
    ClearResult();
    playerLifesCount = maxPlayerLifesCount;
    StartAnotherAttempt();
    if (ILevelHud* display = hud()) {
        display->ActivateInGameCanvas(true);
        // The info bar names the world under test.
        if (DataManager* data = DataManager::m_Instance.get(); data && data->currentSaveWorld)
            display->SetLevelText(data->currentSaveWorld->worldName.empty()
                                      ? LevelButton::noName
                                      : data->currentSaveWorld->worldName);
    }
    if (canvas) canvas->HideGameResult();
}
