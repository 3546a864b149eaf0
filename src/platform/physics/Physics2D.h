#pragma once

#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit2D.h"

class Collider2D;

// Queries and settings of the flat physics world (Rigidbody2D, Collider2D). It is stepped with
// the main world but shares no bodies with it. Angles are degrees.
class Physics2D {
public:
    static glm::vec2 gravity();  // m/s², default (0, -9.81)
    static void setGravity(const glm::vec2& metresPerSecondSquared);

    // The nearest collider along the ray within `distance` (m) on the mask's layers.
    static RaycastHit2D Raycast(const glm::vec2& origin, const glm::vec2& direction,
                                float distance = Physics::kInfinity,
                                LayerMask mask = Physics::DefaultRaycastLayers());
    // A collider overlapping the box (full size, m, turned by `angle`), or null; the one made
    // first when several do.
    static Collider2D* OverlapBox(const glm::vec2& point, const glm::vec2& size, float angle,
                                  LayerMask mask = LayerMask::Everything());
    static std::vector<Collider2D*> OverlapBoxAll(const glm::vec2& point, const glm::vec2& size,
                                                  float angle,
                                                  LayerMask mask = LayerMask::Everything());
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
};
