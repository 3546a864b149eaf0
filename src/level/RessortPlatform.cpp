/*
 * Filters collisions by layer and passes the matching ones to the spring, which drops them during
 * a cycle.
 */
#include "level/RessortPlatform.h"

#include "level/Ressort.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"

void RessortPlatform::OnCollisionEnter(const Collision& collision) {
    if (!ressortRoot || !collision.gameObject) return;
    if (playerMask.Contains(collision.gameObject->layer())) ressortRoot->ActivateSpring();
}
