/*
 * Runs the throw as one coroutine: `activated` turns away further starts, and `cycle_` lets a
 * level restart cancel it midway.
 */
#include "level/Ressort.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/HingeJoint.h"

void Ressort::ActivateSpring() {
    if (activated) return;
    cycle_ = StartRoutine(ThrowCycle());
}

void Ressort::OnLevelRestart() {
    // Stopped first, since a routine still waiting would wake after the restart and drive the
    // motor again.
    if (cycle_ != 0) StopRoutine(cycle_);
    cycle_ = 0;
    activated = false;
    if (platformJoint) platformJoint->setUseMotor(false);
}

Routine Ressort::ThrowCycle() {
    activated = true;
    co_await WaitSeconds(ressortDelay);
    DriveMotor(motorForce, motorVelocity);
    if (platformJoint) platformJoint->setUseMotor(true);
    if (AudioSource* sound = GetComponent<AudioSource>()) sound->Play();
    co_await WaitSeconds(springResetDelay);
    // Opposite sign at a quarter strength: the defaults give force 437.5 and velocity +112.5.
    DriveMotor(motorForce * 0.25f, -motorVelocity * 0.25f);
    co_await WaitSeconds(returnTime);
    if (platformJoint) platformJoint->setUseMotor(false);
    activated = false;
    cycle_ = 0;
}

void Ressort::DriveMotor(float force, float velocity) {
    if (!platformJoint) return;
    // Edits a copy and writes it back, leaving the motor's other settings as they were.
    JointMotor motor = platformJoint->motor();
    motor.force = force;
    motor.targetVelocity = velocity;
    platformJoint->setMotor(motor);
}
