#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "combat/EnemyWeaponCustomSettings.h"
#include "combat/EnemyWeaponSpawnSettings.h"
#include "combat/WeaponBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Layers.h"

class StickmanPhysicsController;
class StickmanWeaponIK;

// Raised one frame after one of the gun's hinges gave way.
class WeaponJointBreakEvent : public Event<> {};

// An enemy's gun: a body of its own hung on the ragdoll's hands by hinges. It fires only when
// the barrel points at the aim's target within `minShotAngleThreshold` and the target is in
// range; every shot kicks the gun back.
class EnemyWeapon : public WeaponBase {
public:
    Ref<Transform> shootPoint;  // the muzzle; its right direction is the barrel's
    Ref<Rigidbody> rb;
    float maxShootRadius = 10.0f;
    float recoilForce = 50.0f;
    float shotForce = 200.0f;
    float minShotAngleThreshold = 15.0f;  // degrees
    float shotTrailTime = 0.5f;
    float weaponIKFollowRotation = 180.0f;  // degrees
    LayerMask shootLayerMask;
    Ref<LineRenderer> bulletLine;
    Ref<StickmanWeaponIK> weaponIK;
    WeaponJointBreakEvent OnWeaponJointBreak;
    Ref<Transform> armsIKRoot;  // only for recording the spawn settings
    EnemyWeaponSpawnSettings spawnSettings;
    std::vector<float> startJointsBreakForce;

    template <class V>
    void Fields(V& v) {
        WeaponBase::Fields(v);
        v("shootPoint", shootPoint);
        v("rb", rb);
        v("maxShootRadius", maxShootRadius);
        v("recoilForce", recoilForce);
        v("shotForce", shotForce);
        v("minShotAngleThreshold", minShotAngleThreshold);
        v("shotTrailTime", shotTrailTime);
        v("weaponIKFollowRotation", weaponIKFollowRotation);
        v("shootLayerMask", shootLayerMask);
        v("bulletLine", bulletLine);
        v("armsIKRoot", armsIKRoot);
        v("spawnSettings", spawnSettings);
    }

    // Puts the gun into the hands: placed by the spawn settings in `armsIK`'s space, hinged to
    // the named limbs of `physicsController`, unbreakable and held still for one second.
    void EmployWeaponSpawnSettings(Transform* armsIK, StickmanPhysicsController* physicsController);
    void EmployCustomWeaponSettings(const EnemyWeaponCustomSettings& s);
    // Authoring: records how the gun now sits in the hands under `armsIKRoot`.
    void SaveWeaponSpawnSettings();

    bool Shoot() override;
    void OnJointBreak(float breakForce) override;
    // The gun hangs from a right hand, so an enemy aiming to its left holds it turned over;
    // its pictures are then mirrored top to bottom, keeping the grip under the barrel.
    void LateUpdate() override;
    bool drawnTurnedOver() const { return turnedOver_; }

    // Why this gun cannot be used as set up; empty when it can.
    virtual std::string ConfigurationError() const { return {}; }

    // Whether a bullet may leave now: the barrel within the angle of the aim, the target in
    // range. False without a target.
    bool CanHitTarget() const;
    // Whether the first second after mounting, in which no force tears the gun off, is over.
    bool settled() const { return settled_; }

protected:
    // One bullet along `direction`: the push, the damage, and where it stopped.
    glm::vec3 FireRay(const glm::vec3& direction);
    float TrailTotal(const glm::vec3& origin, const glm::vec3& end) const;

private:
    Routine SettleRoutine();
    Routine RaiseJointBreakNextFrame();

    bool settled_ = false;
    bool turnedOver_ = false;
    bool spritesFound_ = false;
    std::vector<Ref<SpriteRenderer>> sprites_;
};
