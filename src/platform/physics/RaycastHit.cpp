/*
 * Reaches the body and transform through the hit collider, or null without one.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}
