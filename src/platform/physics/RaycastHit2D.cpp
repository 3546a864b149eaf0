/*
 * Reaches the flat-world body and transform through the hit collider, null without one.
 */
#include "platform/physics/RaycastHit2D.h"

#include "platform/physics/Collider2D.h"

Rigidbody2D* RaycastHit2D::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit2D::transform() const {
    return collider ? collider->transform() : nullptr;
}
