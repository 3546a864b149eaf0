#pragma once

// A figure's gun aiming, run after each frame's updates while the figure holds a gun.
class IStickmanWeaponIK {
public:
    virtual ~IStickmanWeaponIK() = default;
    virtual void UpdateIK() = 0;
};
