#pragma once

#include <vector>

#include <glm/glm.hpp>

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// One point of contact in the flat world, as seen by the object receiving the callback.
struct ContactPoint2D {
    glm::vec2 point{0.0f};    // world space, m
    glm::vec2 normal{0.0f};   // unit, from the other collider towards this one
    float separation = 0.0f;  // m; negative when overlapping
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
};

// What OnCollisionEnter2D / Stay2D / Exit2D receive; the flat world's twin of Collision.
// The pointers are valid during the callback only.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // this object's collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body; null for a static one
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    std::vector<ContactPoint2D> contacts;  // points of the last step; empty on exit
    glm::vec2 relativeVelocity{0.0f};      // of the other object, when the contact began, m/s
    glm::vec2 impulse{0.0f};               // from the other object during the last step, N·s

    int contactCount() const { return static_cast<int>(contacts.size()); }
};
