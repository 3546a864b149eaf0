#pragma once

#include <memory>
#include <string>

#include "editor/ItemDataType.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteField.h"

// One kind of placeable item: the live object it becomes in test play, the sprite that stands
// for it while editing and the icon of its palette button.
class ItemSO : public Component {
public:
    std::string itemName;
    ItemDataType itemDataType = ItemDataType::Box;
    Ref<GameObject> itemPrefab;
    std::shared_ptr<Sprite> itemSprite;
    std::shared_ptr<Sprite> itemButtonIcon;

    template <class V>
    void Fields(V& v) {
        v("itemName", itemName);
        v("itemDataType", itemDataType);
        v("itemPrefab", itemPrefab);
        v("itemSprite", itemSprite);
        v("itemButtonIcon", itemButtonIcon);
    }
};
