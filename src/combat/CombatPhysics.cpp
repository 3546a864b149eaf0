/*
 * Narrows the engine's ray and circle queries to solid colliders by dropping null and trigger
 * results.
 */
#include "combat/CombatPhysics.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

bool CombatPhysics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                            LayerMask mask, RaycastHit& hit) {
    // Written as a negation so that a NaN distance is refused too.
    if (!(maxDistance > 0.0f) || glm::length(direction) <= 0.0f) return false;
    // The first solid candidate is the nearest only while RaycastAll lists hits by distance. `hit`
    // stays untouched when the result is false.
    for (const RaycastHit& candidate : Physics::RaycastAll(origin, direction, maxDistance, mask)) {
        if (!candidate.collider || candidate.collider->isTrigger()) continue;
        hit = candidate;
        return true;
    }
    return false;
}

std::vector<Collider*> CombatPhysics::OverlapSphere(const glm::vec3& center, float radius,
                                                    LayerMask mask) {
    std::vector<Collider*> found = Physics::OverlapSphere(center, radius, mask);
    found.erase(std::remove_if(found.begin(), found.end(),
                               [](const Collider* c) { return !c || c->isTrigger(); }),
                found.end());
    return found;
}
