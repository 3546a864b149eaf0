#pragma once

// One enemy's own tuning of the gun it carries, instead of the template's.
struct EnemyWeaponCustomSettings {
    float fireRate = 1.0f;
    float maxShootRadius = 10.0f;
    float recoilForce = 50.0f;
    float shotForce = 200.0f;
    float minShotAngleThreshold = 15.0f;  // degrees
    float shotTrailTime = 0.5f;
    float weaponIKFollowRotation = 180.0f;  // degrees

    template <class V>
    void Fields(V& v) {
        v("fireRate", fireRate);
        v("maxShootRadius", maxShootRadius);
        v("recoilForce", recoilForce);
        v("shotForce", shotForce);
        v("minShotAngleThreshold", minShotAngleThreshold);
        v("shotTrailTime", shotTrailTime);
        v("weaponIKFollowRotation", weaponIKFollowRotation);
    }
};
