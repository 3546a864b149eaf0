#pragma once

#include <string>
#include <vector>

#include "combat/EnemyWeapon.h"

// A gun that fires a fan of `bulletsCount` rays spread evenly over `shotSpreadAngle`, each
// with its own trail.
class EnemyShotgun : public EnemyWeapon {
public:
    float shotSpreadAngle = 15.0f;  // degrees, from the first ray to the last
    int bulletsCount = 4;
    std::vector<Ref<LineRenderer>> lineRenderes;

    template <class V>
    void Fields(V& v) {
        EnemyWeapon::Fields(v);
        v("shotSpreadAngle", shotSpreadAngle);
        v("bulletsCount", bulletsCount);
        v("lineRenderes", lineRenderes);
    }

    void Awake() override;
    std::string ConfigurationError() const override;
    bool Shoot() override;
    // The turn of bullet i from the barrel, degrees.
    float BulletAngle(int i) const;
};
