#pragma once

// Where a gun's bullets come from. The base has none and refills nothing; guns that count
// their bullets use a module that does.
class IAmmoSupplyModule {
public:
    virtual ~IAmmoSupplyModule() = default;
    virtual void OnShoot() {}
    virtual void Reload() {}
    virtual bool HasAmmo() const { return false; }
    virtual int GetCurrentAmmoCount() const { return -1; }
    virtual int GetMaxAmmoCount() const { return -1; }
};
