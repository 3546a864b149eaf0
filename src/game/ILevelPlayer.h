#pragma once

// The player's figure as the level controller sees it, together with the figure's weapon
// system (the controller never holds the weapon system on its own).
class ILevelPlayer {
public:
    virtual ~ILevelPlayer() = default;

    // Back to the start pose for a soft restart. A figure that died comes back alive with full
    // health; one still alive keeps its health.
    virtual void ResetPlayer() = 0;

    // The weapon system: the skeleton's gun shown or both guns hidden at level start, the
    // ragdoll's gun shown once gameplay starts, and weapon mode left on restart, death and win.
    virtual void ShowWeapon() = 0;
    virtual void HideWeapon() = 0;
    virtual void ShowPhysicsWeapon(bool show) = 0;
    virtual bool isActivatedWeapon() const = 0;
    virtual void DeactivatePlayerWeapon() = 0;
};
