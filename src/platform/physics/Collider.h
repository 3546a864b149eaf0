#pragma once

#include <glm/glm.hpp>

#include "platform/physics/ColliderBase.h"

class Rigidbody;

// Base of the main world's colliders (box, circle, capsule, polygon, edge chain). Its layer is
// its object's layer, filtered by the collision matrix (Physics::IgnoreLayerCollision).
class Collider : public ColliderBase {
public:
    // The body this collider is part of; null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // The point of this collider's surface nearest to `point` (world, m); `point` itself when
    // it is inside. Sees the pose of the last step.
    glm::vec3 ClosestPoint(const glm::vec3& point) const;

protected:
    PhysicsWorld* TargetWorld() const override;
    PhysicsBody* FindOwnerBody() const override;
};
