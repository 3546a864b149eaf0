/*
 * With waitForGrab set, holds a rod's body kinematic until a grab or, if enabled, a player's touch
 * frees it. Start has to run before a restart, as it records the pose that OnLevelRestart puts
 * back.
 */
#include "level/Grab.h"

void Grab::Start() {
    if (!rodRb) return;
    grabRodState = TransformState(*rodRb->transform());
    rodRb->setIsKinematic(waitForGrab);
}

void Grab::OnGrab(GrabLimb&, Rigidbody*) {
    if (rodRb) rodRb->setIsKinematic(false);
}

void Grab::OnUngrab(GrabLimb&) {}

void Grab::OnPlayerTouch() {
    if (waitForPlayerTouch && rodRb) rodRb->setIsKinematic(false);
}

void Grab::OnLevelRestart() {
    if (!resetToStart || !rodRb) return;
    rodRb->setIsKinematic(waitForGrab);
    grabRodState.Apply(*rodRb->transform());
}
