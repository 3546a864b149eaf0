#pragma once

#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"

// A contact that began between a figure's limb and something else. The pointers inside
// `collision` are valid only while the contact is being reported.
struct CollisionDamageArgs {
    Collision collision;
    GameObject* a = nullptr;  // the limb's object
    GameObject* b = nullptr;  // the other object
};
