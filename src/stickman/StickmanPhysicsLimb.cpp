/*
 * Passes a limb's damage and contacts to its controller, tracks whether it touches ground, and
 * runs two colour blends on its sprite. The collision callbacks edit one list of ground colliders,
 * and isGrounded is worked out again from that list after each change. The blends share the sprite
 * through their handles: a death fade stops a running flash and shuts out later ones. Without a
 * controller, damage goes nowhere and no contact counts as ground.
 */
#include "stickman/StickmanPhysicsLimb.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "stickman/PhysicsUtils.h"
#include "stickman/StickmanPhysicsController.h"

void StickmanPhysicsLimb::GetCollisionDamage(const CollisionDamageArgs& args) {
    if (physicsController) physicsController->GetLimbCollisionDamage(args, this);
}

void StickmanPhysicsLimb::GetBulletDamage(const BulletDamageArgs& args) {
    if (physicsController) physicsController->GetLimbBulletDamage(args, this);
}

void StickmanPhysicsLimb::GetOtherDamage(const OtherDamageArgs& args) {
    // This kind of damage goes straight to the controller's event instead of through one of its
    // methods, so with no listener nothing happens.
    if (physicsController && !physicsController->OnLimbOtherDamage.empty())
        physicsController->OnLimbOtherDamage.Invoke(args, this);
}

void StickmanPhysicsLimb::DamageColorAnimation(Color startColor, Color finalColor,
                                               float transitionIn, float transitionOut) {
    if (damageColorAnimation != 0 || destroyColorAnimation != 0) return;
    damageColorAnimation =
        StartRoutine(DamageColorRoutine(startColor, finalColor, transitionIn, transitionOut));
}

void StickmanPhysicsLimb::DestroyColorAnimation(Color finalColor, float delay, float destroyTime) {
    if (destroyColorAnimation != 0) return;
    // The flash's handle stays set, so no new flash starts on a dying limb.
    if (damageColorAnimation != 0) StopRoutine(damageColorAnimation);
    destroyColorAnimation = StartRoutine(DestroyColorRoutine(finalColor, delay, destroyTime));
}

void StickmanPhysicsLimb::OnCollisionEnter(const Collision& collision) {
    if (IsGround(collision)) {
        groundContacts_.emplace_back(collision.collider);
        RefreshGrounded();
    }
    // Ground contacts go on to the controller as well, so a landing is reported like any other
    // hit.
    if (!physicsController) return;
    CollisionDamageArgs args{collision, gameObject(), collision.gameObject};
    physicsController->GetLimbCollisionDamage(args, this);
}

void StickmanPhysicsLimb::OnCollisionExit(const Collision& collision) {
    // Matched by collider, not by layer: the contact ends even if the other object has
    // changed layers since it began.
    auto ended = std::find_if(groundContacts_.begin(), groundContacts_.end(),
                              [&](const Ref<Collider>& c) { return c.get() == collision.collider; });
    // An end without a recorded start is normal: the other object was not ground, or OnDisable has
    // already emptied the list.
    if (ended == groundContacts_.end()) return;
    // Removes a single entry, so a collider listed for two contacts still grounds the limb after
    // the first one ends.
    groundContacts_.erase(ended);
    RefreshGrounded();
}

void StickmanPhysicsLimb::OnDisable() {
    groundContacts_.clear();
    isGrounded = false;
}

void StickmanPhysicsLimb::RefreshGrounded() {
    std::erase_if(groundContacts_, [](const Ref<Collider>& c) { return !c; });
    isGrounded = !groundContacts_.empty();
}

bool StickmanPhysicsLimb::IsGround(const Collision& collision) const {
    return physicsController && collision.gameObject &&
           PhysicsUtils::LayerIsInLayerMask(collision.gameObject->layer(),
                                            physicsController->groundedLayerMask);
}

void StickmanPhysicsLimb::SetSpriteColor(Color color) {
    if (spriteRenderer) spriteRenderer->setColor(color);
}

// Each step sets the colour, then advances by the time of the frame it runs in, then waits.
Routine StickmanPhysicsLimb::DamageColorRoutine(Color startColor, Color finalColor,
                                                float transitionIn, float transitionOut) {
    float x = 0.0f;
    // With transitionIn 0.1 and frames of 0.03 s, x takes the values 0, 0.3, 0.6 and 0.9, then 1.2
    // ends the loop. The full finalColor first shows at x = 0 of the second loop.
    while (x < 1.0f) {
        SetSpriteColor(Color::Lerp(startColor, finalColor, x));
        x += Time::deltaTime() / transitionIn;
        co_await NextFrame();
    }
    x = 0.0f;
    while (x < 1.0f) {
        SetSpriteColor(Color::Lerp(finalColor, normalLimbColor, x));
        x += Time::deltaTime() / transitionOut;
        co_await NextFrame();
    }
    // The loop above stops short of a full blend, so the resting colour is set exactly here.
    SetSpriteColor(normalLimbColor);
    // Clearing the handle lets the next flash start.
    damageColorAnimation = 0;
}

Routine StickmanPhysicsLimb::DestroyColorRoutine(Color finalColor, float delay, float destroyTime) {
    // Read before the delay: a flash that was cut short leaves its half-blended colour, and the
    // fade begins from that.
    Color start = spriteRenderer ? spriteRenderer->color() : normalLimbColor;
    co_await WaitSeconds(delay);
    float x = 0.0f;
    while (x < 1.0f) {
        SetSpriteColor(Color::Lerp(start, finalColor, x));
        x += Time::deltaTime() / destroyTime;
        co_await NextFrame();
    }
}
