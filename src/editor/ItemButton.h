#pragma once

#include "editor/ItemSO.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIImage.h"

// One palette button: shows its item's icon; the palette marks the current one.
class ItemButton : public Component {
public:
    Ref<ItemSO> itemSO;
    Ref<UIImage> buttonImage;
    // Shown behind the icon while this button's item is the one a tap places.
    Ref<GameObject> highlight;

    template <class V>
    void Fields(V& v) {
        v("itemSO", itemSO);
        v("buttonImage", buttonImage);
        v("highlight", highlight);
    }

    void OnInit(ItemSO* item);
    void SetHighlighted(bool highlighted);
};
