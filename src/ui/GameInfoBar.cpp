/*
 * Writes the objective line and plays the lives animation; the overridable LifesReductionType
 * picks the animator state, and with its default of none nothing plays.
 */
#include "ui/GameInfoBar.h"

void GameInfoBar::SetLevelInfo(const std::string& levelInfo) {
    if (levelInfoText) levelInfoText->setText(levelInfo);
}

void GameInfoBar::PlayLifesReductionAnimation() {
    if (!animator) return;
    switch (LifesReductionType()) {
        case GameType::parkour:
            animator->Play(parkourLifesReductionState);
            break;
        case GameType::killer:
            animator->Play(killerLifesReductionState);
            break;
        default:
            break;
    }
}
