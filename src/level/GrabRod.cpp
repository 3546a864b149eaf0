/*
 * Passes a contact on to the linked grab point if the other object's layer is in touchMask.
 */
#include "level/GrabRod.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"

void GrabRod::OnCollisionEnter(const Collision& collision) {
    if (grab && collision.gameObject && touchMask.Contains(collision.gameObject->layer()))
        grab->OnPlayerTouch();
}
