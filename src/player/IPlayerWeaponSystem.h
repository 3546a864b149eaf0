#pragma once

// The player's gun, as the figure drives it.
class IPlayerWeaponSystem {
public:
    virtual ~IPlayerWeaponSystem() = default;
    virtual bool isActivatedWeapon() const = 0;
    // The weapon mode's step, once per frame while it is activated.
    virtual void UpdateWeapon() = 0;
    // The aiming parts back to their rest pose for a soft restart.
    virtual void ResetTransformGroup() = 0;
    virtual void ShowWeapon() = 0;
    virtual void HideWeapon() = 0;
    virtual void ShowPhysicsWeapon(bool show) = 0;
    virtual void DeactivatePlayerWeapon() = 0;
};
