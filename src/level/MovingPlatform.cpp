/*
 * Turns local waypoints into world ones at the start, then each frame computes a step along the
 * current leg and hands it to the rigidbody, or to the transform if there is none. The path state
 * is a leg index, a fraction of that leg and the time at which the next move may begin. Check
 * decides once whether the path can be travelled, and Update relies on its result.
 */
#include "level/MovingPlatform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

void MovingPlatform::Start() {
    startPosition_ = transform()->position();
    globalWaypoints.clear();
    for (const glm::vec3& local : localWaypoints) globalWaypoints.push_back(local + startPosition_);
    // Kept apart because a path that is not cyclic reverses globalWaypoints at its end; a restart
    // needs the first order.
    startWaypoints_ = globalWaypoints;
    movable_ = Check();
}

bool MovingPlatform::Check() {
    const std::string who = "MovingPlatform \"" + gameObject()->name() + "\"";
    if (localWaypoints.empty()) {
        Log::Error(who + " has no waypoints; it stays where it is");
        return false;
    }
    // Written as a negation so that NaN is refused too.
    if (!(speed > 0.0f)) {
        Log::Error(who + " has speed " + std::to_string(speed) +
                   "; it needs a speed above 0 and stays where it is");
        return false;
    }
    if (!(easeAmount >= -1.0f)) {
        Log::Error(who + " has easeAmount " + std::to_string(easeAmount) +
                   "; it needs -1 or more and stays where it is");
        return false;
    }
    return true;
}

void MovingPlatform::Update() {
    if (!movable_) return;
    const glm::vec3 movement = CalculatePlatformMovement();
    // A frame without a physics step has not carried out the last move yet; moving by
    // nothing would replace that move with the pose it started from.
    if (movement == glm::vec3(0.0f)) return;
    if (rb)
        rb->MovePosition(rb->position() + movement);
    else
        transform()->Translate(movement);
}

float MovingPlatform::Ease(float p) const {
    // With easeAmount 1, a is 2: p = 0.25 gives 0.0625 / (0.0625 + 0.5625) = 0.1, a slow start,
    // and p = 0.5 stays 0.5.
    const float a = easeAmount + 1.0f;
    const float rising = std::pow(p, a);
    const float falling = std::pow(1.0f - p, a);
    const float sum = rising + falling;
    // a = 0 (easeAmount -1) makes both terms 1 and the blend sits halfway.
    return sum > 0.0f ? std::clamp(rising / sum, 0.0f, 1.0f) : p;
}

glm::vec3 MovingPlatform::CalculatePlatformMovement() {
    if (!movable_ || globalWaypoints.empty()) return glm::vec3(0.0f);
    const float now = Time::time();
    if (now < nextMoveTime) return glm::vec3(0.0f);

    const int n = static_cast<int>(globalWaypoints.size());
    // The double modulo also brings a negative index into range: with n = 3, -1 becomes 2. On a
    // cyclic path it takes an index of n back to 0.
    fromWaypointIndex = ((fromWaypointIndex % n) + n) % n;
    const int toWaypointIndex = (fromWaypointIndex + 1) % n;
    const glm::vec3 from = globalWaypoints[fromWaypointIndex];
    const glm::vec3 to = globalWaypoints[toWaypointIndex];
    const float legLength = glm::distance(from, to);
    // Two waypoints at one place make a leg that is done as soon as it starts.
    percentBetweenWaypoints =
        legLength > 0.0f
            ? std::clamp(percentBetweenWaypoints + Time::deltaTime() * speed / legLength, 0.0f,
                         1.0f)
            : 1.0f;
    const glm::vec3 newPosition = glm::mix(from, to, Ease(percentBetweenWaypoints));

    if (percentBetweenWaypoints >= 1.0f) {
        percentBetweenWaypoints = 0.0f;
        ++fromWaypointIndex;
        // With three waypoints, finishing the second leg makes the index 2, the last point.
        // Reversing the list and starting again at 0 sends the platform back along the same legs.
        if (!cyclic && fromWaypointIndex >= n - 1) {
            fromWaypointIndex = 0;
            std::reverse(globalWaypoints.begin(), globalWaypoints.end());
        }
        nextMoveTime = now + waitTime;
    }
    // Measured from where the platform is now, so a step that was not fully carried out is made up
    // by the next one.
    return newPosition - transform()->position();
}

void MovingPlatform::OnLevelRestart() {
    // Before Start, with both lists empty, startPosition_ is still zero, and going on would send
    // the platform to the world origin.
    if (startWaypoints_.empty() && globalWaypoints.empty()) return;
    globalWaypoints = startWaypoints_;
    fromWaypointIndex = 0;
    percentBetweenWaypoints = 0.0f;
    nextMoveTime = 0.0f;
    transform()->setPosition(startPosition_);
}
