#pragma once

// What the figure wears on its skeletons.
class IPlayerEquipmentHolder {
public:
    virtual ~IPlayerEquipmentHolder() = default;
    // Dresses the animated skeleton in the stored choice.
    virtual void EquipAnimationController() = 0;
    virtual void LevelReset() = 0;
};
