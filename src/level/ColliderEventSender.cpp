/*
 * Filters new contacts by use and layer before invoking the event; a contact on another layer does
 * not use up a single sender.
 */
#include "level/ColliderEventSender.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"

void ColliderEventSender::OnCollisionEnter(const Collision& collision) {
    if (eventType == ColliderEventType::single && progress == ColliderEventProgress::used) return;
    if (!collision.gameObject || !collisionMask.Contains(collision.gameObject->layer())) return;
    // Set before the calls run, so a contact raised by them cannot fire a single sender again.
    progress = ColliderEventProgress::used;
    collisionEvent.Invoke();
}
