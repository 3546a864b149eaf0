#pragma once

#include <limits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/RaycastHit.h"
#include "platform/scene/Layers.h"

class Collider;

// Queries and settings of the main physics world (the engine's PhysicsSystem). Points are
// metres with z ignored, rotations are about z. Queries see the poses of the last step (or of
// the last SyncTransforms) and colliders as soon as they are enabled. Without a
// PhysicsSystem they find nothing.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Every layer but "Ignore Raycast".
    static LayerMask DefaultRaycastLayers() {
        return {~(1u << static_cast<int>(Layer::IgnoreRaycast))};
    }

    static glm::vec3 gravity();  // m/s², default (0, -9.81, 0)
    static void setGravity(const glm::vec3& metresPerSecondSquared);
    // Whether queries report triggers (default true).
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);

    // The nearest collider the ray meets within maxDistance (m) on the mask's layers. A ray
    // that starts inside a collider does not hit that one.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, LayerMask mask = DefaultRaycastLayers());
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
                        float maxDistance = kInfinity, LayerMask mask = DefaultRaycastLayers());
    // Every collider the ray meets, once each at its nearest hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = kInfinity,
                                              LayerMask mask = LayerMask::Everything());
    // Colliders touching the circle or the box (halfExtents in m, turned by orientation), in
    // the order they were enabled.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                LayerMask mask = LayerMask::Everything());
    static std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                             const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                                             LayerMask mask = LayerMask::Everything());
    // The point of `collider`'s surface nearest to `point`; `point` itself when inside.
    static glm::vec3 ClosestPoint(const glm::vec3& point, const Collider& collider);

    // Pairs and layers that never touch. Existing contacts end before the next step.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    // Every pair of `colliders` never touches (a figure's limbs): IgnoreCollision on each
    // pair, kept so that the physics turns such pairs away cheaply.
    static void IgnoreCollisionsAmong(const std::vector<Collider*>& colliders);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Pushes transforms moved by code to their bodies now instead of before the next step.
    static void SyncTransforms();
};
