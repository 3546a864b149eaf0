/*
 * Scales the saw's sound once at the start, then handles the first and the continuing contact
 * steps alike through Cut, which slows the touching body and damages a limb.
 */
#include "level/CircularSaw.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "stickman/CircularSawCollisionArgs.h"
#include "stickman/OtherDamageArgs.h"
#include "stickman/StickmanPhysicsLimb.h"

void CircularSaw::Start() {
    // The saw's hum loops from the scene's start, so the player's effects volume applies to
    // it here rather than per play.
    if (AudioSource* source = GetComponent<AudioSource>()) {
        // The unscaled volume is kept in its own field, apart from the scaled one given to the
        // source.
        startVolume = source->volume();
        source->setVolume(startVolume * PlayerPrefs::GetFloat("effectsVolume", 1.0f));
    }
}

void CircularSaw::OnCollisionEnter(const Collision& collision) {
    Cut(collision);
}

void CircularSaw::OnCollisionStay(const Collision& collision) {
    Cut(collision);
}

void CircularSaw::Cut(const Collision& collision) {
    if (!collision.gameObject) return;
    if (Rigidbody* body = collision.gameObject->GetComponent<Rigidbody>()) {
        const glm::vec3 velocity = body->velocity();
        const float speed = glm::length(velocity);
        // A body at rest is skipped because dividing by its speed would give no direction. The
        // direction is kept while the speed drops: 3 becomes 1.5, and 10 becomes 5, then is capped
        // at 2.
        if (speed > 0.0f)
            body->setVelocity(velocity / speed * std::clamp(speed * 0.5f, 0.0f, maxSpeedInContact));
    }
    if (StickmanPhysicsLimb* limb = collision.gameObject->GetComponent<StickmanPhysicsLimb>()) {
        // The rate is turned into a share per physics step: 50 per second with a 0.02 second step
        // deals 1 on each contact step.
        limb->GetOtherDamage(OtherDamageArgs::Of(
            CircularSawCollisionArgs{collision, damage * Time::fixedDeltaTime()}));
    }
}
