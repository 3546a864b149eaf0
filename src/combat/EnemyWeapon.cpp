/*
 * Mounts a gun on a ragdoll, decides whether it may fire, and carries out the shot.
 * EmployWeaponSpawnSettings places and hinges the gun from the data that SaveWeaponSpawnSettings
 * records, then SettleRoutine holds it still before the hinges can break. Shoot asks CanHitTarget
 * first, then pushes the gun back, sends a ray through FireRay and starts a tracer to the point it
 * returns. Aim and range are judged in the x-y plane.
 */
#include "combat/EnemyWeapon.h"

#include <cmath>
#include <limits>

#include "combat/CombatPhysics.h"
#include "combat/StickmanWeaponIK.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"
#include "stickman/IDamageable.h"
#include "stickman/StickmanPhysicsController.h"
#include "stickman/StickmanPhysicsLimb.h"
#include "stickman/StickmanSkeletonLimb.h"
#include "stickman/StickmanSkeletonUtils.h"

void EnemyWeapon::EmployWeaponSpawnSettings(Transform* armsIK,
                                            StickmanPhysicsController* physicsController) {
    if (!armsIK || !physicsController) return;
    transform()->setPosition(armsIK->TransformPoint(spawnSettings.localPosition));
    // The stored rotation leads from the gun to the arms, hence the inverse. Recorded with the
    // arms at 30 degrees and the gun at 10, it holds 20; arms at 50 then put the gun at 30.
    const glm::quat r = armsIK->rotation() * glm::inverse(spawnSettings.localRotation);
    transform()->setRotation(r);
    // Signed, so a gun mounted a little below the horizontal shifts its limits by a little.
    const float x = Mathf::DeltaAngle(0.0f, Mathf::EulerAngles(r).z);
    // A gun held in the hands does not knock against the body holding it.
    for (Collider* own : gameObject()->GetComponentsInChildren<Collider>(true))
        for (const Ref<StickmanPhysicsLimb>& limb : physicsController->physicsLimbs)
            if (limb)
                for (Collider* limbCollider : limb->gameObject()->GetComponents<Collider>())
                    Physics::IgnoreCollision(*own, *limbCollider);
    startJointsBreakForce.clear();
    for (const WeaponJointConnection& connection : spawnSettings.jointConnections) {
        HingeJoint* joint = connection.joint.get();
        if (!joint) continue;
        StickmanPhysicsLimb* limb = StickmanSkeletonUtils::GetPhysicsLimb(
            physicsController->physicsLimbs, connection.limbName);
        if (!limb || !limb->rb) {
            Log::Warning("EnemyWeapon \"" + gameObject()->name() + "\": the figure has no limb \"" +
                         connection.limbName + "\" to hang on");
            continue;
        }
        JointLimits limits = joint->limits();
        // Limits and spring target move together to keep the hinge's rest pose inside its range.
        // With x = -10, limits of -20 to 20 become -10 to 30 and a target of 0 becomes 10.
        limits.min -= x;
        limits.max -= x;
        joint->setLimits(limits);
        JointSpring spring = joint->spring();
        spring.targetPosition -= x;
        joint->setSpring(spring);
        joint->setConnectedBody(limb->rb.get());
        // Must be read before the next line overwrites it with infinity.
        startJointsBreakForce.push_back(joint->breakForce());
        joint->setBreakForce(std::numeric_limits<float>::infinity());
    }
    settled_ = false;
    StartRoutine(SettleRoutine());
}

// Clears the gun's velocities once a frame until the summed frame times reach one second, about 60
// frames at 60 per second, so the jolt of mounting does not build up speed.
Routine EnemyWeapon::SettleRoutine() {
    float t = 0.0f;
    while (t < 1.0f) {
        if (rb) {
            rb->setVelocity(glm::vec3(0.0f));
            rb->setAngularVelocity(glm::vec3(0.0f));
        }
        t += Time::deltaTime();
        co_await NextFrame();
    }
    std::size_t i = 0;
    for (const WeaponJointConnection& connection : spawnSettings.jointConnections) {
        if (!connection.joint) continue;
        if (i < startJointsBreakForce.size())
            connection.joint->setBreakForce(startJointsBreakForce[i]);
        ++i;
    }
    settled_ = true;
}

void EnemyWeapon::EmployCustomWeaponSettings(const EnemyWeaponCustomSettings& s) {
    fireRate = s.fireRate;
    maxShootRadius = s.maxShootRadius;
    recoilForce = s.recoilForce;
    shotForce = s.shotForce;
    minShotAngleThreshold = s.minShotAngleThreshold;
    shotTrailTime = s.shotTrailTime;
    weaponIKFollowRotation = s.weaponIKFollowRotation;
}

void EnemyWeapon::SaveWeaponSpawnSettings() {
    if (!armsIKRoot) return;
    // Recording again replaces the earlier connections instead of adding to them.
    spawnSettings.jointConnections.clear();
    for (HingeJoint* joint : gameObject()->GetComponents<HingeJoint>()) {
        Rigidbody* body = joint->connectedBody();
        StickmanSkeletonLimb* limb =
            body ? body->gameObject()->GetComponent<StickmanSkeletonLimb>() : nullptr;
        // A hinge whose body is missing or carries no skeleton limb is still recorded, with an
        // empty limb name.
        spawnSettings.jointConnections.push_back(
            WeaponJointConnection{joint, limb ? limb->GetLimbName() : std::string()});
    }
    spawnSettings.localPosition = armsIKRoot->InverseTransformPoint(transform()->position());
    spawnSettings.localRotation = Mathf::FromToRotation(transform()->right(), armsIKRoot->right());
}

// Shoot and FireRay use `shootPoint` without a check of their own, so they depend on the null test
// here.
bool EnemyWeapon::CanHitTarget() const {
    if (!weaponIK || !weaponIK->HasTarget() || !shootPoint) return false;
    const glm::vec3 aim = weaponIK->GetTargetDirection();
    if (!std::isfinite(aim.x) || !std::isfinite(aim.y)) return false;
    const glm::vec3 barrel = shootPoint->right();
    // Only the barrel's length is divided out, so the aim has to be of unit length. The clamp
    // matters because rounding can give a cosine just above 1; acos would then return NaN, which
    // the comparison below would let through.
    const float cosine = Mathf::Clamp(
        glm::dot(glm::vec2(barrel), glm::vec2(aim)) / glm::length(glm::vec2(barrel)), -1.0f, 1.0f);
    if (std::acos(cosine) * Mathf::Rad2Deg > minShotAngleThreshold) return false;
    const glm::vec3 toTarget =
        weaponIK->currentIKTarget.target->position() - shootPoint->position();
    // Compares squares to spare a root. With a radius of 10, a target 6 across and 8 up gives 36 +
    // 64 = 100 and is just in range.
    return glm::dot(glm::vec2(toTarget), glm::vec2(toTarget)) <= maxShootRadius * maxShootRadius;
}

// `direction` must be of unit length, since it scales both the push and the end point of a miss,
// which lies at full range. A body hit is pushed even when nothing on it takes damage.
glm::vec3 EnemyWeapon::FireRay(const glm::vec3& direction) {
    const glm::vec3 origin = shootPoint->position();
    RaycastHit hit;
    if (!CombatPhysics::Raycast(origin, direction, maxShootRadius, shootLayerMask, hit))
        return origin + direction * maxShootRadius;
    if (Rigidbody* body = hit.rigidbody())
        body->AddForceAtPosition(direction * shotForce, hit.point, ForceMode::force);
    if (IDamageable* target = hit.collider->gameObject()->GetComponent<IDamageable>())
        target->GetBulletDamage(BulletDamageArgs{hit, shotForce, direction});
    return hit.point;
}

// A fire rate of 1, a trail time of 0.5 and a distance of 10 give 5; Shoot passes that and a fifth
// of it, 1, to the tracer.
float EnemyWeapon::TrailTotal(const glm::vec3& origin, const glm::vec3& end) const {
    return fireRate * shotTrailTime * glm::distance(origin, end);
}

bool EnemyWeapon::Shoot() {
    // Runs before the aim test, so the base class's part of a shot happens even when no bullet
    // leaves. The return value tells whether one did.
    WeaponBase::Shoot();
    if (!CanHitTarget()) return false;
    const glm::vec3 r = glm::normalize(shootPoint->right());
    if (rb) rb->AddForce(-r * recoilForce, ForceMode::force);
    const glm::vec3 origin = shootPoint->position();
    const glm::vec3 end = FireRay(r);
    const float total = TrailTotal(origin, end);
    StartTracer({TracerLine{bulletLine, origin, end}}, total, total * 0.2f);
    return true;
}

void EnemyWeapon::OnJointBreak(float breakForce) {
    WeaponBase::OnJointBreak(breakForce);
    // Each call starts its own routine, so two breaking hinges raise the event twice.
    StartRoutine(RaiseJointBreakNextFrame());
}

Routine EnemyWeapon::RaiseJointBreakNextFrame() {
    co_await NextFrame();
    OnWeaponJointBreak.Invoke();
}

void EnemyWeapon::LateUpdate() {
    // The sprites are gathered once, on the first call; any added to the gun later are not
    // mirrored.
    if (!spritesFound_) {
        for (SpriteRenderer* sprite : gameObject()->GetComponentsInChildren<SpriteRenderer>(true))
            sprites_.emplace_back(sprite);
        spritesFound_ = true;
    }
    // A band around upright, so a gun pointed straight up or down keeps its picture instead of
    // flickering between the two.
    const float up = transform()->up().y;
    // Between -0.1 and 0.1 the last state stands. A gun rolled from upright flips past about 96
    // degrees and, on the way back, returns below about 84.
    if (up < -0.1f)
        turnedOver_ = true;
    else if (up > 0.1f)
        turnedOver_ = false;
    for (const Ref<SpriteRenderer>& sprite : sprites_)
        if (sprite) sprite->setFlipY(turnedOver_);
}
