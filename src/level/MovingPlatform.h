#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "game/ILevelRestartable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

// A kinematic platform that travels its waypoints, easing in and out of each and pausing
// there: round and round when cyclic, else to the last one and back along the same path.
class MovingPlatform : public Component, public ILevelRestartable {
public:
    std::vector<glm::vec3> localWaypoints;   // from the platform's start position
    std::vector<glm::vec3> globalWaypoints;  // world, set on the first frame
    float speed = 0.0f;                      // units per second
    bool cyclic = false;
    float waitTime = 0.0f;  // s at each waypoint
    float easeAmount = 0.0f;
    int fromWaypointIndex = 0;
    float percentBetweenWaypoints = 0.0f;
    float nextMoveTime = 0.0f;
    Ref<Rigidbody> rb;

    template <class V>
    void Fields(V& v) {
        v("localWaypoints", localWaypoints);
        v("globalWaypoints", globalWaypoints);
        v("speed", speed);
        v("cyclic", cyclic);
        v("waitTime", waitTime);
        v("easeAmount", easeAmount);
        v("fromWaypointIndex", fromWaypointIndex);
        v("percentBetweenWaypoints", percentBetweenWaypoints);
        v("nextMoveTime", nextMoveTime);
        v("rb", rb);
    }

    void Start() override;
    void Update() override;
    void OnLevelRestart() override;

    // This frame's step along the path, from the transform's current position. Advances the
    // path state; zero while waiting or when the platform was refused.
    glm::vec3 CalculatePlatformMovement();
    // p^a / (p^a + (1 - p)^a) with a = easeAmount + 1: 0 gives constant speed.
    float Ease(float p) const;
    // False when the path cannot be travelled (no waypoints, no speed, or an ease below -1,
    // which would divide by zero or run backwards); the reason is logged once at the start.
    bool movable() const { return movable_; }

private:
    bool Check();

    bool movable_ = false;
    glm::vec3 startPosition_{0.0f};
    std::vector<glm::vec3> startWaypoints_;
};
