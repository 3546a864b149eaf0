#pragma once

#include <string>

#include "game/GameResult.h"
#include "game/GameType.h"

// The scene's heads-up display and result screen, reached through the canvas hub.
class ILevelHud {
public:
    virtual ~ILevelHud() = default;

    virtual void ShowPlayerWeaponActivation(bool show) = 0;
    virtual void SetEnemiesCount(int enemies, int totalEnemies) = 0;
    // Brings back the before-start controls for a soft restart.
    virtual void LevelReset() = 0;
    virtual void SetLifesCount(int current, int total) = 0;
    // The info bar's level text ("Objective Mode 8").
    virtual void SetLevelText(const std::string& text) = 0;
    // Fades the whole display in or out.
    virtual void ActivateInGameCanvas(bool activate) = 0;
    virtual void ShowGameResult(GameResult result, GameType type) = 0;
};
