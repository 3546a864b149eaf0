#pragma once

// The heads-up display's health bar, as the player's figure sees it. The figure finds it
// among the scene's objects; a scene without one has no bar to update.
class IPlayerHealthDisplay {
public:
    virtual ~IPlayerHealthDisplay() = default;
    // `value` is health over maximum health (may be below 0 after the killing blow).
    virtual void SetHealthBarValue(float value) = 0;
};
