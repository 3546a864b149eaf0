#pragma once

#include "platform/physics/Collision.h"

// What a circular saw hands a limb it cuts, as the payload of an OtherDamageArgs: the contact
// and the damage of this step (damage per second times the step).
struct CircularSawCollisionArgs {
    Collision collision;
    float damage = 0.0f;
};
