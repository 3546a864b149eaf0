/*
 * Ties a collider to the flat world and finds the body that carries it.
 */
#include "platform/physics/Collider2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // A body the shape owns is the collider's private static one, so it must be ruled out before
    // the cast to Rigidbody2D.
    if (!shape_ || !shape_->body || shape_->ownsBody) return nullptr;
    return static_cast<Rigidbody2D*>(shape_->body->owner);
}

PhysicsWorld* Collider2D::TargetWorld() const {
    PhysicsSystem* system = PhysicsSystem::instance();
    return system ? &system->flatWorld() : nullptr;
}

PhysicsBody* Collider2D::FindOwnerBody() const {
    for (Transform* t = transform(); t; t = t->parent()) {
        Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>();
        if (rb && rb->body_ && rb->world_ == world_) return rb->body_;
    }
    return nullptr;
}
