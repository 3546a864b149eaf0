/*
 * Holds the worn flag and target of a wearable piece; derived pieces override Equip and Unequip to
 * do the attaching.
 */
#pragma once

#include "outfit/EquipTargetType.h"
#include "platform/core/Component.h"

class IStickmanSkeletonHolder;
class RectTransform;

// Something a figure can wear.
class EquipmentItem : public Component {
public:
    bool isEquiped = false;
    EquipTargetType targetType = EquipTargetType::none;

    // targetType keeps its last value, so read it together with isEquiped.
    virtual void Unequip() { isEquiped = false; }
    virtual void Equip(EquipTargetType target, IStickmanSkeletonHolder* skeleton,
                       RectTransform* rectTransform = nullptr) {
        (void)skeleton;
        (void)rectTransform;
        isEquiped = true;
        targetType = target;
    }
};
