/*
 * Drives a parkour level from its start to its result. Awake runs the base step before it
 * registers the motion handler, and Start sets up the display and lifts the scene cover.
 * ReachFinish and OnPlayerDeath both check gameResult, so whichever comes first decides the
 * attempt and schedules the result screen.
 */
#include "game/ParkourGC.h"

#include "game/GameEvents.h"
#include "game/ILevelCamera.h"
#include "game/ILevelHud.h"
#include "game/ILevelPlayer.h"
#include "game/IRewardedAdProvider.h"
#include "game/SceneTransitionCanvas.h"
#include "game/SerializedGameData.h"

void ParkourGC::Awake() {
    GameControllerBase::Awake();
    InitializeGame();
}

void ParkourGC::InitializeGame() {
    RegisterGameEvent(GameEvent::on_start_motion,
                      GameAction::Bind(this, &ParkourGC::OnStartMotion));
}

void ParkourGC::Start() {
    if (ILevelHud* display = hud()) {
        display->ShowPlayerWeaponActivation(false);
        // Level numbers start at zero, so level 0 is shown as "Objective Mode 1".
        display->SetLevelText("Objective Mode " + std::to_string(levelID + 1));
    }
    if (SceneTransitionCanvas* cover = SceneTransitionCanvas::existing())
        cover->DisableTransition();
}

void ParkourGC::OnPlayerDeath() {
    if (gameResult != GameResult::none) return;
    gameState = GameState::after_gameplay;
    gameResult = GameResult::lose;
    ILevelCamera* camera = levelCamera();
    ILevelPlayer* player = stickmanPlayer();
    if (camera && player) camera->TempFollowPlayerDeath(*player);
    ScheduleResultScreen(1.0f, 1.5f, GetGameType());
}

void ParkourGC::ReachFinish() {
    if (gameResult != GameResult::none) return;
    gameState = GameState::after_gameplay;
    gameResult = GameResult::win;
    OnWin();
    ScheduleResultScreen(0.5f, 0.5f, GetGameType());
}

void ParkourGC::OnWin() {
    // The key builder is handed over as a function; for level 3 it yields "parkour_level_3".
    PayWin(&SerializedGameData::GetParkourFormat);
}

void ParkourGC::SkipLevel() {
    SkipWithRewardedAd(&SerializedGameData::GetParkourFormat);
}

void ParkourGC::RestartLevel() {
    GameControllerBase::RestartLevel();
    // Another attempt in the same scene starts only when this returns false.
    if (UseLifeOrReload(true)) return;
    PlaySwoosh(0.7f, 1.0f);
    StartAnotherAttempt();
}

void ParkourGC::RestartLevelHard() {
    ReloadScene(false);
}

void ParkourGC::GotoMainMenu() {
    ChangeScene("menu", false);
}
