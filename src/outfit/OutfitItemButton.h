#pragma once

#include <memory>
#include <string>

#include "outfit/OutfitItemButtonState.h"
#include "outfit/OutfitItemButtonStateColor.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

class OutfitCanvasManager;

// One item's cell in the outfit screen's grid: its background says locked, owned or worn.
class OutfitItemButton : public Component {
public:
    Ref<OutfitCanvasManager> manager;
    int itemID = 0;
    Ref<UIImage> backgroundImage;
    Ref<GameObject> notificationImage;
    std::shared_ptr<Sprite> lockImage;
    std::shared_ptr<Sprite> unlockImage;
    std::shared_ptr<Sprite> equipedImage;
    Ref<GameObject> ChoosingSprite;  // marks the worn item
    Ref<UIText> itemPriceText;
    OutfitItemButtonState buttonState = OutfitItemButtonState::locked;
    OutfitItemButtonStateColor statesColor;
    int currentEditorSortPosition = 0;    // the cell's place in its grid when it was laid out
    Ref<RectTransform> sortingGroupRoot;  // the grid the cell was laid out in
    Ref<GameObject> GroupLocked;          // the lock overlay; the button's second child when unset

    template <class V>
    void Fields(V& v) {
        v("manager", manager);
        v("itemID", itemID);
        v("backgroundImage", backgroundImage);
        v("notificationImage", notificationImage);
        v("lockImage", lockImage);
        v("unlockImage", unlockImage);
        v("equipedImage", equipedImage);
        v("ChoosingSprite", ChoosingSprite);
        v("itemPriceText", itemPriceText);
        v("statesColor", statesColor);
        v("currentEditorSortPosition", currentEditorSortPosition);
        v("sortingGroupRoot", sortingGroupRoot);
        v("GroupLocked", GroupLocked);
    }

    void HandleClick();
    void SetButtonState(OutfitItemButtonState state);
    void SetLocked();
    void SetUnlocked();
    void SetEquiped();
    void SetPrice(const std::string& text);
    void SetNotification(bool activate);

private:
    void Show(const std::shared_ptr<Sprite>& background, bool chosen, bool locked);
    GameObject* lockGroup();
};
