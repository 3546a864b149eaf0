/*
 * Runs the editor's parkour attempts: a finish or a death fixes the result and schedules the
 * result screen, and a restart begins again.
 */
#include "editor/ParkourEditorGC.h"

#include "editor/EditorCameraFollow.h"
#include "editor/EditorStickmanPlayer.h"
#include "game/GameEvents.h"
#include "game/ILevelHud.h"
#include "game/SceneTransitionCanvas.h"

void ParkourEditorGC::Awake() {
    EditorControllerBase::Awake();
    RegisterGameEvent(GameEvent::on_start_motion,
                      GameAction::Bind(this, &ParkourEditorGC::OnStartMotion));
}

void ParkourEditorGC::Start() {
    if (ILevelHud* display = hud()) display->ShowPlayerWeaponActivation(false);
    if (SceneTransitionCanvas* cover = SceneTransitionCanvas::existing())
        cover->DisableTransition();
}

void ParkourEditorGC::OnPlayerDeath() {
    // The first result stands: a death after the finish is ignored here, as ReachFinish ignores a
    // finish after a death.
    if (gameResult != GameResult::none) return;
    gameState = GameState::after_gameplay;
    gameResult = GameResult::lose;
    EditorCameraFollow* camera = editorCamera();
    EditorStickmanPlayer* player = editorPlayer();
    // Following the death needs both camera and player; the result screen is scheduled even
    // without them.
    if (camera && player) camera->TempFollowPlayerDeath(static_cast<StickmanPlayer&>(*player));
    ScheduleResultScreen(1.0f, 1.5f, GameType::parkour);
}

void ParkourEditorGC::ReachFinish() {
    if (gameResult != GameResult::none) return;
    gameState = GameState::after_gameplay;
    gameResult = GameResult::win;
    // A world of one's own pays nothing and opens nothing.
    levelReward = 0;
    firstPass = false;
    ScheduleResultScreen(0.5f, 0.5f, GameType::parkour);
}

void ParkourEditorGC::GotoMainMenu() {
    ChangeScene("menu", false);
}

void ParkourEditorGC::RestartLevelHard() {
    // Reloads the whole scene, while RestartLevel can start another attempt without asking for
    // that.
    ReloadScene(false);
}

void ParkourEditorGC::RestartLevel() {
    EditorControllerBase::RestartLevel();
    // True means the restart has been dealt with, so no swoosh or new attempt follows.
    if (UseLifeOrReload(true)) return;
    PlaySwoosh(0.7f, 1.0f);
    StartAnotherAttempt();
}
