#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/RaycastHit.h"
#include "platform/scene/Layers.h"

class Collider;

// The physics queries of guns and aiming. Bullets and lines of sight pass through trigger
// volumes (run zone, finish, water): only solid colliders stop them.
class CombatPhysics {
public:
    // The nearest solid collider on `mask` along the ray within `maxDistance`.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        LayerMask mask, RaycastHit& hit);
    // The solid colliders on `mask` touching the circle.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                LayerMask mask);
};
