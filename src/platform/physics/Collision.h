#pragma once

#include <vector>

#include <glm/glm.hpp>

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point of contact, as seen by the object receiving the callback.
struct ContactPoint {
    glm::vec3 point{0.0f};    // world space, m (z = 0)
    glm::vec3 normal{0.0f};   // unit, from the other collider towards this one
    float separation = 0.0f;  // distance between the surfaces, m; negative when overlapping
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter / Stay / Exit receive: the other side of a touching pair of colliders.
// The pointers are valid during the callback only.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body; null for a static collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Transform* transform = nullptr;    // the other collider's transform
    // Points of the last step; empty on exit.
    std::vector<ContactPoint> contacts;
    // Velocity of the other object relative to this one at the first contact point, measured
    // in the step the contact began, m/s.
    glm::vec3 relativeVelocity{0.0f};
    // Total impulse the other object applied to this one during the last step, N·s; zero on
    // exit. A pair whose bodies sleep reports the impulse of its last solved step.
    glm::vec3 impulse{0.0f};

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(index); }
};
