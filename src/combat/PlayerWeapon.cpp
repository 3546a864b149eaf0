/*
 * Resolves one bullet within a single call, first as a ray from the muzzle and then as a sphere
 * check around it. Both stages report to the IDamageable on the struck collider's object and share
 * one set of receivers, so a bullet reaches each of them at most once.
 */
#include "combat/PlayerWeapon.h"

#include <set>

#include "combat/CombatPhysics.h"
#include "effects/EffectsManager.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "stickman/IDamageable.h"

// Returns false only when there is no shootPoint; a shot that hits nothing still draws its tracer
// to full range and returns true.
bool PlayerWeapon::Shoot() {
    WeaponBase::Shoot();
    if (!shootPoint) return false;
    const glm::vec3 r = glm::normalize(shootPoint->right());
    const glm::vec3 origin = shootPoint->position();
    RaycastHit hit;
    const bool hitSomething =
        CombatPhysics::Raycast(origin, r, maxShootRadius, shootLayerMask, hit);
    IDamageable* rayTarget = nullptr;
    glm::vec3 end = origin + r * maxShootRadius;
    if (hitSomething) {
        end = hit.point;
        if (Rigidbody* body = hit.rigidbody())
            if (glm::dot(body->velocity(), body->velocity()) < maxRbVelocity * maxRbVelocity)
                body->AddForceAtPosition(r * shotForce, hit.point, ForceMode::force);
        rayTarget = hit.collider->gameObject()->GetComponent<IDamageable>();
        if (rayTarget) rayTarget->GetBulletDamage(BulletDamageArgs{hit, shotForce, r});
        if (EffectsManager* effects = EffectsManager::instance())
            effects->SummonParticle<BulletImpactParticle>(
                hit.point, Mathf::FromToRotation(glm::vec3(0, 0, 1), hit.normal));
    }
    // The tracer's time grows with the distance covered: with shotTrailTime 0.5, a miss at range
    // 10 gives 5 times fireRate.
    StartTracer({TracerLine{bulletLine, origin, end}},
                fireRate * shotTrailTime * glm::distance(origin, end), 0.0f);
    // What the muzzle is pressed against: each receiver once, and never the one the ray
    // already hurt with this bullet.
    std::set<IDamageable*> hurt;
    if (rayTarget) hurt.insert(rayTarget);
    // Receivers found by the sphere get the ray's hit record, or an empty one after a miss, not a
    // contact of their own.
    const RaycastHit record = hitSomething ? hit : RaycastHit{};
    for (Collider* collider :
         CombatPhysics::OverlapSphere(origin, shootPointOverlapRadius, shootLayerMask))
        if (IDamageable* target = collider->gameObject()->GetComponent<IDamageable>())
            if (hurt.insert(target).second)
                target->GetBulletDamage(BulletDamageArgs{record, shotForce, r});
    return true;
}
