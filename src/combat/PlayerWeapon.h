#pragma once

#include "combat/WeaponBase.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Layers.h"

// The player's gun: each shot is one ray along the muzzle that pushes slow bodies and hurts
// what it hits, plus a point-blank check around the muzzle for what the ray starts inside.
class PlayerWeapon : public WeaponBase {
public:
    static constexpr float maxRbVelocity = 15.0f;  // m/s; faster bodies are hurt, not pushed

    Ref<Transform> shootPoint;
    float maxShootRadius = 10.0f;
    float recoilForce = 50.0f;
    float shotForce = 200.0f;
    float minShotAngleThreshold = 15.0f;
    float shotTrailTime = 0.5f;
    float weaponIKFollowRotation = 180.0f;
    LayerMask shootLayerMask;
    Ref<LineRenderer> bulletLine;
    float shootPointOverlapRadius = 0.1f;

    template <class V>
    void Fields(V& v) {
        WeaponBase::Fields(v);
        v("shootPoint", shootPoint);
        v("maxShootRadius", maxShootRadius);
        v("recoilForce", recoilForce);
        v("shotForce", shotForce);
        v("minShotAngleThreshold", minShotAngleThreshold);
        v("shotTrailTime", shotTrailTime);
        v("weaponIKFollowRotation", weaponIKFollowRotation);
        v("shootLayerMask", shootLayerMask);
        v("bulletLine", bulletLine);
        v("shootPointOverlapRadius", shootPointOverlapRadius);
    }

    bool Shoot() override;
};
