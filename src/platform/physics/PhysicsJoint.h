#pragma once

#include <box2d/box2d.h>

class Joint;
struct PhysicsBody;

// One Box2D joint and its two bodies (inside the physics layer only). Owned by PhysicsWorld; the
// Joint component points here through `slot`. `joint` is null while a body is missing (the joint
// waits and is made before a later step) and after the joint broke.
struct PhysicsJoint {
    b2Joint* joint = nullptr;
    Joint* component = nullptr;
    PhysicsJoint** slot = nullptr;
    PhysicsBody* own = nullptr;        // the body of the joint's object
    PhysicsBody* connected = nullptr;  // the connected body; null for the world
    std::size_t index = 0;
    bool broken = false;
    // Anchors beyond what the physics handles: not made until the joint is set up anew.
    bool refused = false;

    // Filled in before Joint::Build: the anchors in each body's space and the angle of the
    // own body relative to the connected one, as the transforms have them now.
    b2Body* ownBody = nullptr;
    b2Body* connectedBody = nullptr;     // the world's ground body when connected is null
    b2Vec2 ownAnchor{0.0f, 0.0f};        // m, own body space
    b2Vec2 connectedAnchor{0.0f, 0.0f};  // m, connected body space
    float referenceAngle = 0.0f;         // radians

    // Reaction of the last step.
    b2Vec2 force{0.0f, 0.0f};  // N, on the own body
    float torque = 0.0f;       // N·m
};
