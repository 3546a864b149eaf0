#pragma once

#include <vector>

#include "game/GameControllerBase.h"

// The controller of a killer level ("Killer_0" to "Killer_29"): won when every enemy figure
// of the scene is dead.
class KillerGC : public GameControllerBase {
public:
    static constexpr int killerLevelsCount = 30;

    std::vector<Ref<IEnemyFigure>> enemies;  // the scene's enemy figures still alive
    int startEnemiesCount = 0;

    void Awake() override;
    void Start() override;
    void SkipLevel() override;
    GameType GetGameType() override { return GameType::killer; }
    bool CurrentLevelIsLast() override { return levelID > killerLevelsCount - 2; }
    void GotoMainMenu() override;
    void RestartLevelHard() override;
    void RestartLevel() override;
    // Dead enemies stay dead: once all are, no later attempt can win again.
    bool CanPlayAgain() override { return !enemies.empty(); }
    void OnStartGameplay() override;
    void OnPlayerDeath() override;
    void OnEnemyDeath(IEnemyFigure* enemy) override;

    void InitializeGame();
    void OnStartMotion() {}
    void OnLose() {}
    void MakeWin();
    void OnWin();
};
