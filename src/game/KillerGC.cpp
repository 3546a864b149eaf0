/*
 * Runs a level that is won by killing every enemy. Awake collects the enemies, each reported death
 * takes one out, and the level ends when the list is empty or the player dies. Whichever happens
 * first sets gameResult, and both death handlers ignore what follows. A restart either ends in the
 * base class's life check or resets the level in place.
 */
#include "game/KillerGC.h"

#include <algorithm>

#include "game/GameEvents.h"
#include "game/IEnemyFigure.h"
#include "game/ILevelCamera.h"
#include "game/ILevelHud.h"
#include "game/ILevelPlayer.h"
#include "game/IRewardedAdProvider.h"
#include "game/SceneTransitionCanvas.h"
#include "game/SerializedGameData.h"

void KillerGC::Awake() {
    GameControllerBase::Awake();
    InitializeGame();
}

void KillerGC::InitializeGame() {
    enemies.clear();
    for (IEnemyFigure* enemy : FindObjectsOfType<IEnemyFigure>()) enemies.emplace_back(enemy);
    // The total stays fixed while the list shrinks: with five enemies at the start, two deaths
    // make the display receive 3 and 5.
    startEnemiesCount = static_cast<int>(enemies.size());
    RegisterGameEvent(GameEvent::on_start_motion, GameAction::Bind(this, &KillerGC::OnStartMotion));
}

void KillerGC::Start() {
    if (ILevelHud* display = hud()) {
        display->SetEnemiesCount(static_cast<int>(enemies.size()), startEnemiesCount);
        // levelID counts from 0, so level 7 is shown as "Destructive Mode 8".
        display->SetLevelText("Destructive Mode " + std::to_string(levelID + 1));
    }
    if (SceneTransitionCanvas* cover = SceneTransitionCanvas::existing())
        cover->DisableTransition();
    if (ILevelPlayer* player = stickmanPlayer()) {
        if (canUseWeapon)
            player->ShowWeapon();
        else
            player->HideWeapon();
    }
}

void KillerGC::OnStartGameplay() {
    GameControllerBase::OnStartGameplay();
    if (!canUseWeapon) return;
    // Start showed the skeleton's gun; once gameplay begins the ragdoll needs its own gun shown.
    if (ILevelPlayer* player = stickmanPlayer()) player->ShowPhysicsWeapon(true);
}

void KillerGC::OnPlayerDeath() {
    if (gameResult != GameResult::none) return;
    gameState = GameState::after_gameplay;
    gameResult = GameResult::lose;
    ILevelCamera* camera = levelCamera();
    ILevelPlayer* player = stickmanPlayer();
    if (camera && player) camera->TempFollowPlayerDeath(*player);
    ScheduleResultScreen(1.0f, 1.5f, GetGameType(), [this] { DeactivateWeaponIfActivated(); });
}

void KillerGC::OnEnemyDeath(IEnemyFigure* enemy) {
    if (gameResult != GameResult::none) return;
    auto found = std::find_if(enemies.begin(), enemies.end(),
                              [enemy](const Ref<IEnemyFigure>& e) { return e.get() == enemy; });
    if (found != enemies.end()) enemies.erase(found);
    ILevelPlayer* player = stickmanPlayer();
    bool weaponActivated = player && player->isActivatedWeapon();
    // The camera turns to a dying enemy only while the player is not in weapon mode.
    if (!weaponActivated && enemy)
        if (ILevelCamera* camera = levelCamera()) camera->TempFollowEnemyDeath(*enemy);
    if (enemies.empty()) MakeWin();
    // This also runs after a win, so the display gets the final count of 0.
    if (ILevelHud* display = hud())
        display->SetEnemiesCount(static_cast<int>(enemies.size()), startEnemiesCount);
}

void KillerGC::MakeWin() {
    // State and result are set before the payment, so a death reported from here on returns early
    // and cannot pay the win again.
    gameState = GameState::after_gameplay;
    gameResult = GameResult::win;
    OnWin();
    ScheduleResultScreen(1.0f, 1.0f, GameType::killer, [this] { DeactivateWeaponIfActivated(); });
}

void KillerGC::OnWin() {
    PayWin(&SerializedGameData::GetKillerFormat);
}

void KillerGC::SkipLevel() {
    SkipWithRewardedAd(&SerializedGameData::GetKillerFormat);
}

void KillerGC::RestartLevel() {
    GameControllerBase::RestartLevel();
    // True means nothing is left to do here. The steps below are the soft restart, which keeps the
    // scene loaded.
    if (UseLifeOrReload(true)) return;
    DeactivateWeaponIfActivated();
    gameState = GameState::before_start;
    if (ILevelHud* display = hud()) {
        display->LevelReset();
        // Sent after the life check, so the display shows the count as that check left it.
        display->SetLifesCount(playerLifesCount, maxPlayerLifesCount);
    }
    if (ILevelPlayer* player = stickmanPlayer()) player->ResetPlayer();
    // Dead enemies stay dead: `enemies` is not refilled.
    PlaySwoosh(0.5f, 0.8f);
    RestartLevelObjects();
}

void KillerGC::RestartLevelHard() {
    ReloadScene(false);
}

void KillerGC::GotoMainMenu() {
    ChangeScene("menu", false);
}
