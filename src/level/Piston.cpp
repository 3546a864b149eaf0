/*
 * Moves the head by changing the joint's target position and leaves the motion itself to the joint
 * drive. Extensions go through ExtendPiston, which applies the delay and can schedule an automatic
 * retraction; Update only fits the rod to wherever the head has got to. Awake and OnLevelRestart
 * set the retracted target directly, past those checks.
 */
#include "level/Piston.h"

#include "game/CoroutineManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"

void Piston::Awake() {
    // Update overwrites the x scale, so the rod's thickness in y and z has to come from this copy.
    if (pistonRodT) startPistonRodLocalScale = pistonRodT->localScale();
    if (pistonRodCollider && pistonHeadCollider)
        Physics::IgnoreCollision(*pistonRodCollider, *pistonHeadCollider);
    if (pistonRodCollider && pistonBaseCollider)
        Physics::IgnoreCollision(*pistonRodCollider, *pistonBaseCollider);
    if (pistonJoint) {
        JointDrive drive;
        drive.positionSpring = extensionForce;
        drive.positionDamper = extensionSmooth;
        drive.maximumForce = maxForce;
        pistonJoint->setXDrive(drive);
    }
    SetTarget(startExtensionLength);
}

void Piston::Update() {
    if (!pistonRodT || !pistonBaseT || !pistonHeadT) return;
    const float length = glm::distance(pistonHeadT->position(), pistonBaseT->position());
    pistonRodT->setLocalScale({length, startPistonRodLocalScale.y, startPistonRodLocalScale.z});
    pistonRodT->setPosition(pistonBaseT->position());
}

void Piston::StartUse() {
    // Set even when ExtendPiston then refuses the move, so IsUsed tells what was asked for, not
    // where the head is.
    isUsed = true;
    ExtendPiston(true);
}

void Piston::StopUse() {
    isUsed = false;
    ExtendPiston(false);
}

void Piston::ExtendPiston(bool extend) {
    if (isAutoReturning || !pistonJoint) return;
    if (!extend) {
        SetTarget(startExtensionLength);
        return;
    }
    const float now = Time::time();
    // With the last extension at 10 s and a delay of 0.5, a call at 10.5 is refused and one at
    // 10.6 goes through.
    if (!(now > lastExtendTime + extensionUseDelay)) return;
    lastExtendTime = now;
    SetTarget(targetExtensionLength);
    // The punch's sound lives on the head, so that it is heard where the head is.
    if (pistonHeadT)
        if (AudioSource* sound = pistonHeadT->GetComponent<AudioSource>()) sound->Play();
    if (!autoReturnAfterExtension) return;
    isAutoReturning = true;
    // The scheduler outlives the scene's objects: the step must find out for itself whether
    // this piston still exists when it runs.
    Ref<Piston> self(this);
    autoReturn_ = CoroutineManager::instance()->RunAction(
        [self] {
            if (!self) return;
            self->autoReturn_ = 0;
            // Must be cleared before the call below: ExtendPiston returns at once while this flag
            // is set, and the head would stay out.
            self->isAutoReturning = false;
            self->ExtendPiston(false);
        },
        autoReturnDelay);
}

void Piston::OnPistonHeadCollision() {
    if (activateOnCollision) ExtendPiston(true);
}

void Piston::OnLevelRestart() {
    // A retraction left over from before the restart would otherwise cut short a new extension.
    if (autoReturn_ != 0) {
        if (CoroutineManager* scheduler = CoroutineManager::instance())
            scheduler->StopRoutine(autoReturn_);
        autoReturn_ = 0;
    }
    isAutoReturning = false;
    isUsed = false;
    lastExtendTime = 0.0f;
    SetTarget(startExtensionLength);
}

void Piston::SetTarget(float extension) {
    if (pistonJoint) pistonJoint->setTargetPosition(extension);
}
