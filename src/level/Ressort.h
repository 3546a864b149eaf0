#pragma once

#include "game/ILevelRestartable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/HingeJoint.h"

// A spring platform on a hinge: a touch starts one throw cycle, in which the hinge motor
// swings the platform out after a short delay, drives it for a while and brings it back
// slowly. Touches during a cycle are ignored.
class Ressort : public Component, public ILevelRestartable {
public:
    Ref<HingeJoint> platformJoint;
    float ressortDelay = 0.75f;     // s from the touch to the throw
    float springResetDelay = 1.5f;  // s the throw is driven
    float motorForce = 1750.0f;
    float motorVelocity = -450.0f;  // degrees per second
    bool activated = false;

    // How long the platform takes to come back at a quarter of the throw's speed.
    static constexpr float returnTime = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("platformJoint", platformJoint);
        v("ressortDelay", ressortDelay);
        v("springResetDelay", springResetDelay);
        v("motorForce", motorForce);
        v("motorVelocity", motorVelocity);
        v("activated", activated);
    }

    void ActivateSpring();
    void OnLevelRestart() override;

private:
    Routine ThrowCycle();
    void DriveMotor(float force, float velocity);

    RoutineHandle cycle_ = 0;
};
