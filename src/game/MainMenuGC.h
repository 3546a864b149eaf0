#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "game/GameControllerBase.h"
#include "platform/core/Transform.h"

// The controller of the menu scene: the figure and the enemies are live from the start, the
// camera's follow target wanders around its start, and a tap on the backdrop drops a random
// object there.
class MainMenuGC : public GameControllerBase {
public:
    Ref<Transform> playerFollowTarget;
    float motionRadius = 20;
    float motionSpeed = 5;
    float positionUpdateRate = 3;  // seconds of game time between two wander targets
    glm::vec3 startPosition{0.0f};
    glm::vec3 targetPlayerPosition{0.0f};
    glm::vec3 smoothDamp{0.0f};  // velocity of the target's smoothing
    std::vector<Ref<GameObject>> randomSpawnables;
    // Taps keep adding objects; past this many alive the oldest goes, so a long stay in the
    // menu never slows the backdrop down.
    int maxSpawnedItems = 30;

    template <class V>
    void Fields(V& v) {
        GameControllerBase::Fields(v);
        v("playerFollowTarget", playerFollowTarget);
        v("motionRadius", motionRadius);
        v("motionSpeed", motionSpeed);
        v("positionUpdateRate", positionUpdateRate);
        v("randomSpawnables", randomSpawnables);
        v("maxSpawnedItems", maxSpawnedItems);
    }

    // Creation without the level step: the menu is no level and has no level number.
    void Awake() override;
    void Start() override;
    void Update() override;
    void RestartLevelHard() override;
    void RestartLevel() override;
    void OnPlayerDeath() override;
    void ReachFinish() override;

    void InitializeGame();
    void OnStartMotion() {}
    void SpawnRandomItem();
    // The spawned objects still alive, oldest first.
    std::vector<GameObject*> SpawnedItems() const;

private:
    Routine playerTargetFollow();

    std::vector<Ref<GameObject>> spawnedItems_;
};
