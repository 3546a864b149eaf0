#pragma once

#include <glm/glm.hpp>

class Collider2D;
class Rigidbody2D;
class Transform;

// The result of Physics2D::Raycast: false when nothing was hit.
struct RaycastHit2D {
    glm::vec2 point{0.0f};   // world, m
    glm::vec2 normal{0.0f};  // unit surface normal, pointing out
    float distance = 0.0f;   // from the origin, m
    float fraction = 0.0f;   // distance / the ray's length
    Collider2D* collider = nullptr;

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
};
