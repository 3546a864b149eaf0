#pragma once

#include "game/GameControllerBase.h"

// The controller of a parkour level ("Parkour_0" to "Parkour_19"): won by reaching the
// finish.
class ParkourGC : public GameControllerBase {
public:
    static constexpr int parkourLevelsCount = 20;

    void Awake() override;
    void Start() override;
    void SkipLevel() override;
    GameType GetGameType() override { return GameType::parkour; }
    bool CurrentLevelIsLast() override { return levelID > parkourLevelsCount - 2; }
    void GotoMainMenu() override;
    void RestartLevelHard() override;
    void RestartLevel() override;
    void OnPlayerDeath() override;
    void ReachFinish() override;

    void InitializeGame();
    void OnStartMotion() {}
    void OnLose() {}
    void OnWin();
};
