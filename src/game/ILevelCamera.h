#pragma once

class IEnemyFigure;
class ILevelPlayer;

// The camera follower's death shots.
class ILevelCamera {
public:
    virtual ~ILevelCamera() = default;

    virtual void TempFollowPlayerDeath(ILevelPlayer& player) = 0;
    // The camera itself decides whether the enemy is close enough to the player to be shown.
    virtual void TempFollowEnemyDeath(IEnemyFigure& enemy) = 0;
};
