#pragma once

#include <limits>
#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class Component;
class Rigidbody;
class Transform;
struct PhysicsShape;

// One Box2D body and what the world keeps beside it (inside the physics layer only: game code
// sees Rigidbody). Owned by PhysicsWorld. A Rigidbody (or Rigidbody2D) points here through
// `slot`, which the world clears when it drops the body; a static collider's body belongs to
// that collider's shape instead (slot is null).
struct PhysicsBody {
    b2Body* body = nullptr;
    Component* owner = nullptr;         // Rigidbody, Rigidbody2D, or the collider of a static body
    PhysicsBody** slot = nullptr;       // the owner's pointer to this record
    Rigidbody* rigidbody = nullptr;     // main-world rigidbody, reported in collisions
    Transform* transform = nullptr;     // whose world pose the body follows and writes back
    std::vector<PhysicsShape*> shapes;  // shapes with fixtures on this body
    std::size_t index = 0;              // position in the world's body list

    // Sum of the change counts from `transform` up to its root when body and transform last
    // agreed; any other sum means code moved the object or a parent.
    unsigned stamp = 0;
    int depth = 0;         // number of ancestors, so that parents are written before children
    bool written = false;  // during a write-back: its transform was set
    // The part of the transform's rotation that is not about z (a mirror turn about y), kept
    // when the body's angle is written back.
    glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float z = 0.0f;  // world z of the transform, kept when the pose is written back, m

    // Mass settings, applied whenever the fixtures change.
    float mass = 1.0f;                  // kg
    bool automaticCenterOfMass = true;  // centroid of the solid fixtures
    glm::vec2 centerOfMass{0.0f};       // body-local, m, when not automatic
    float maxAngularVelocity = std::numeric_limits<float>::infinity();  // rad/s

    // Targets of MovePosition / MoveRotation for the next step.
    bool hasMoveTarget = false;
    b2Vec2 moveTarget{0.0f, 0.0f};  // world, m
    bool hasRotationTarget = false;
    float rotationTarget = 0.0f;  // radians
    // Where the last step started, for drawing between steps.
    bool hasStepStart = false;
    b2Vec2 stepStartPosition{0.0f, 0.0f};
    float stepStartAngle = 0.0f;  // radians
    // A kinematic target moved it this step: it stops after the step.
    bool movedLinear = false;
    bool movedAngular = false;
};
