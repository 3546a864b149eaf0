/*
 * Ties a collider to the main world and finds the body that carries it.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

Rigidbody* Collider::attachedRigidbody() const {
    return shape_ && shape_->body ? shape_->body->rigidbody : nullptr;
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& point) const {
    // A disabled collider has no shape to measure, so the point comes back unchanged.
    if (!shape_) return point;
    return ToVec3(world_->ClosestPoint(*this, ToB2(point)));
}

PhysicsWorld* Collider::TargetWorld() const {
    PhysicsSystem* system = PhysicsSystem::instance();
    return system ? &system->world() : nullptr;
}

PhysicsBody* Collider::FindOwnerBody() const {
    for (Transform* t = transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>();
        // A Rigidbody without a live body in this world is passed over, and the search goes on
        // upwards.
        if (rb && rb->body_ && rb->world_ == world_) return rb->body_;
    }
    return nullptr;
}
