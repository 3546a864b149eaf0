#pragma once

#include "platform/core/Event.h"
#include "platform/physics/Collision.h"
#include "stickman/LimbCollisionDamage.h"

class StickmanPhysicsLimb;

// Raised for each contact that hurt a limb enough to flash it.
class LimbCollisionEvent
    : public Event<const Collision&, StickmanPhysicsLimb*, LimbCollisionDamage> {};
