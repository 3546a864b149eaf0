#pragma once

#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

class ColliderBase;
class GameObject;
class Transform;
struct PhysicsBody;

// The fixtures one collider has on its body (inside the physics layer only). Owned by PhysicsWorld;
// the collider points here through `slot`. A collider without a body up its parents owns a static
// body of its own.
struct PhysicsShape {
    ColliderBase* collider = nullptr;
    // The collider's object and transform, which every step looks at for all shapes: kept
    // here so that the look does not go through the collider first.
    GameObject* object = nullptr;
    Transform* transform = nullptr;
    PhysicsShape** slot = nullptr;
    PhysicsBody* body = nullptr;  // null while detached
    bool ownsBody = false;
    std::vector<b2Fixture*> fixtures;
    std::size_t index = 0;  // position in the world's shape list
    int layer = 0;          // the object's layer the filter last saw

    // Sum of the change counts from the collider's transform up to (not including) its
    // body's, when the fixtures were built; for colliders on child objects.
    unsigned stamp = 0;
    // Where the fixtures were built: the collider's pose in body space and its world scale.
    glm::vec2 builtPosition{0.0f};  // m
    float builtAngle = 0.0f;        // radians
    glm::vec2 builtScale{1.0f};
};
