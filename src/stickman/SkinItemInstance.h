#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "stickman/SkinItem.h"

class GameObject;

// An existing object that wears one skin item.
struct SkinItemInstance {
    Ref<GameObject> gameObject;
    SkinItem skinItem;
    Ref<Transform> t;
    Ref<Transform> parentLimb;

    // Puts the object under parentLimb where the item says and gives its sprite renderer the
    // item's picture.
    void ApplySkin(const SkinItem& item);
};
