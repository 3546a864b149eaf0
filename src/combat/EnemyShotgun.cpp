/*
 * Fires several rays in one shot, using the base gun's aim test, ray and trail length. Awake marks
 * a wrongly configured gun as broken, and Shoot repeats the check before it divides or indexes by
 * the bullet count.
 */
#include "combat/EnemyShotgun.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

void EnemyShotgun::Awake() {
    EnemyWeapon::Awake();
    if (const std::string error = ConfigurationError(); !error.empty()) {
        Log::Error("EnemyShotgun \"" + gameObject()->name() + "\" will not fire: " + error);
        setWeaponState(WeaponState::broken);
    }
}

std::string EnemyShotgun::ConfigurationError() const {
    // The spread divides by bulletsCount - 1, and every bullet draws its own trail.
    if (bulletsCount < 2)
        return "bulletsCount is " + std::to_string(bulletsCount) + ", at least 2 are needed";
    // Spare lines are allowed; Shoot uses the first `bulletsCount` of them.
    if (static_cast<int>(lineRenderes.size()) < bulletsCount)
        return std::to_string(lineRenderes.size()) + " trail lines for " +
               std::to_string(bulletsCount) + " bullets";
    return {};
}

// With a spread of 15 and 4 bullets the angles are -7.5, -2.5, 2.5 and 7.5.
float EnemyShotgun::BulletAngle(int i) const {
    const float half = shotSpreadAngle / 2.0f;
    return Mathf::LerpUnclamped(-half, half,
                                static_cast<float>(i) / static_cast<float>(bulletsCount - 1));
}

bool EnemyShotgun::Shoot() {
    // Calls WeaponBase directly, since EnemyWeapon::Shoot would fire a bullet of its own as well.
    WeaponBase::Shoot();
    if (!ConfigurationError().empty() || !CanHitTarget()) return false;
    const glm::vec3 r = glm::normalize(shootPoint->right());
    if (rb) rb->AddForce(-r * recoilForce, ForceMode::force);
    const glm::vec3 origin = shootPoint->position();
    std::vector<TracerLine> trails;
    std::vector<float> totals;
    for (int i = 0; i < bulletsCount; ++i) {
        const glm::vec3 direction = Mathf::EulerZ(BulletAngle(i)) * r;
        const glm::vec3 end = FireRay(direction);
        trails.push_back(TracerLine{lineRenderes[i], origin, end});
        totals.push_back(TrailTotal(origin, end));
    }
    // All trails share the timing of one ray, so they run together whatever each one hits. With 4
    // bullets it is index 2, the ray at 2.5 degrees.
    const float middle = totals[bulletsCount / 2];
    StartTracer(std::move(trails), middle, middle * 0.2f);
    return true;
}
