/*
 * Passes the clip's take-off event on to the player, unless it follows the last accepted one too
 * closely.
 */
#include "stickman/StickmanAnimationCallbacks.h"

#include "platform/time/Time.h"

void StickmanAnimationCallbacks::JumpFinalAnimationEvent() {
    float now = Time::time();
    if (now <= lastFinalAnimationEventTime + 0.1f) return;
    if (stickmanPlayer) stickmanPlayer->JumpCallback();
    // A dropped event does not move this time: after one at 2.00 s, 2.05 is dropped and 2.15
    // passes.
    lastFinalAnimationEventTime = now;
}
