#pragma once

#include "combat/IAmmoSupplyModule.h"

// A magazine: each shot takes one bullet, a reload fills it again.
class LimitedAmmoSupplyModule : public IAmmoSupplyModule {
public:
    LimitedAmmoSupplyModule(int maxAmmo, int currentAmmo)
        : maxAmmo(maxAmmo), currentAmmo(currentAmmo) {}

    void OnShoot() override { --currentAmmo; }
    void Reload() override { currentAmmo = maxAmmo; }
    bool HasAmmo() const override { return currentAmmo > 0; }
    int GetCurrentAmmoCount() const override { return currentAmmo; }
    int GetMaxAmmoCount() const override { return maxAmmo; }

    int maxAmmo;
    int currentAmmo;
};
