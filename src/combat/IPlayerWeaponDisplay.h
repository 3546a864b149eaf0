#pragma once

// The weapon controls of the heads-up display, as the weapon mode drives them.
class IPlayerWeaponDisplay {
public:
    virtual ~IPlayerWeaponDisplay() = default;
    // Swaps the flight controls for the weapon's (true) and back; putting the weapon away
    // starts its recharge.
    virtual void ShowPlayerWeaponGroup(bool show) = 0;
    // Lets go of both aim buttons.
    virtual void ResetWeaponRotationButtonStates() = 0;
};
