#pragma once

#include "platform/physics/ColliderBase.h"

class Rigidbody2D;

// Base of the flat world's colliders. Filtered by layer like the main world's, in a matrix
// of its own.
class Collider2D : public ColliderBase {
public:
    Rigidbody2D* attachedRigidbody() const;

protected:
    PhysicsWorld* TargetWorld() const override;
    PhysicsBody* FindOwnerBody() const override;
};
