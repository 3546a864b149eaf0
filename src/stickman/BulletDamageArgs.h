#pragma once

#include <glm/glm.hpp>

#include "platform/physics/RaycastHit.h"

// A shot that hit a limb, built by the gun that fired it.
struct BulletDamageArgs {
    RaycastHit hitInfo;
    float damage = 0.0f;
    glm::vec3 bulletDirection{0.0f};
};
