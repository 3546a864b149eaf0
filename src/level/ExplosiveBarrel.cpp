/*
 * Sets off a barrel once. Detonate walks the colliders in reach, pushes unshielded bodies straight
 * away, gathers the damage receivers and sets off nearby barrels by calling itself on them. Damage
 * is dealt after that walk, then come the sound and particles, and the barrel's object is
 * destroyed last.
 */
#include "level/ExplosiveBarrel.h"

#include <algorithm>
#include <vector>

#include "effects/EffectsManager.h"
#include "effects/ExplosionParticle.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "stickman/ExplosionDamageArgs.h"
#include "stickman/StickmanPhysicsLimb.h"

namespace {

// One receiver of this blast's damage: a whole figure (keyed by its controller) or any
// other damageable object (keyed by itself), with the nearest distance found.
struct Victim {
    // Compared by address only and never dereferenced; the damage call goes through target.
    const void* key;
    IDamageable* target;
    float distance;
};

}  // namespace

float ExplosiveBarrel::DamageAt(float distance) const {
    // A radius of 0 or less would break the division below. With damage 5 and radius 4, a distance
    // of 1 gives 5 * 0.75 = 3.75, and distances past the radius give 0.
    if (explosionRadius <= 0.0f) return 0.0f;
    return explosionDamage * (1.0f - std::clamp(distance / explosionRadius, 0.0f, 1.0f));
}

void ExplosiveBarrel::Detonate() {
    if (detonated) return;
    // Set before the walk because a neighbour's blast can reach back to this barrel; otherwise two
    // close barrels would set each other off without end.
    detonated = true;

    const glm::vec3 centre = transform()->position();
    std::vector<Victim> victims;
    for (Collider* collider : Physics::OverlapSphere(centre, explosionRadius, explosionMask)) {
        if (!collider) continue;
        GameObject* other = collider->gameObject();
        // The barrel's own colliders start the blast; they neither block nor take it.
        if (other->GetComponentInParent<ExplosiveBarrel>() == this) continue;

        // Measured to the collider's origin, not its nearest surface, so a large collider can
        // overlap the sphere with a distance beyond the radius; it then takes 0 damage.
        const glm::vec3 v = collider->transform()->position() - centre;
        const float distance = glm::length(v);
        // A collider centred on the barrel has no direction to test; nothing can lie between.
        const bool shielded =
            distance > 0.0f &&
            Physics::Raycast(centre, v / distance, explosionRadius, explosionBlockMask);
        if (!shielded) {
            if (Rigidbody* body = collider->attachedRigidbody())
                body->AddExplosionForce(explosionForce, centre, explosionRadius,
                                        explosionUpwardsModifier, ForceMode::impulse);
            if (IDamageable* damageable = other->GetComponent<IDamageable>()) {
                // Limbs that share a controller share one key, so limbs at distances 2 and 1 leave
                // a single entry with 1. A limb without a controller counts as a receiver of its
                // own.
                const void* key = damageable;
                if (auto* limb = dynamic_cast<StickmanPhysicsLimb*>(damageable);
                    limb && limb->physicsController)
                    key = limb->physicsController.get();
                auto same = std::find_if(victims.begin(), victims.end(),
                                         [key](const Victim& w) { return w.key == key; });
                if (same == victims.end())
                    victims.push_back({key, damageable, distance});
                else if (distance < same->distance)
                    *same = {key, damageable, distance};
            }
        }
        // This stands outside the shielding test, so a wall does not stop the chain. Only barrels
        // whose colliders the sphere found are considered, however large explosionChainRadius is.
        ExplosiveBarrel* next = other->GetComponent<ExplosiveBarrel>();
        if (next && !next->detonated &&
            glm::distance(next->transform()->position(), centre) < explosionChainRadius)
            next->Detonate();
    }

    // Dealt after the walk, when the nearest distance of each receiver is settled.
    for (const Victim& victim : victims) {
        ExplosionDamageArgs args;
        args.mainDamage = explosionDamage;
        args.distance = victim.distance;
        args.damage = DamageAt(victim.distance);
        victim.target->GetOtherDamage(OtherDamageArgs::Of(args));
    }

    if (EffectsManager* effects = EffectsManager::instance()) {
        effects->PlaySoundOnce(
            "explosion", SoundPlaySettings{Random::Range(0.4f, 0.5f), Random::Range(0.8f, 1.2f)},
            0.0f);
        effects->SummonParticle<ExplosionParticle>(centre, glm::quat(1, 0, 0, 0));
    }
    Destroy(gameObject());
}
