#pragma once

#include <glm/glm.hpp>

class Collider;
class Rigidbody;
class Transform;

// One hit of a ray against a collider of the main physics world.
struct RaycastHit {
    glm::vec3 point{0.0f};         // where the ray meets the surface, world space, m (z = 0)
    glm::vec3 normal{0.0f};        // surface normal at the point, unit length, pointing out
    float distance = 0.0f;         // from the ray's origin to the point, m
    Collider* collider = nullptr;  // valid until the collider is destroyed or disabled

    Rigidbody* rigidbody() const;
    Transform* transform() const;
};
