#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/RectTransform.h"
#include "player/CustomButton.h"

class StuntShopManager;

// One slot of the shop's inventory: cell i feeds the run's stunt button i. Every slot but
// the first is locked until bought with a click on it. A press on the cell drags its stunt,
// so the cell takes the drag: its pointer-up then comes at the release, not as soon as the
// pointer has moved past the drag threshold.
class ShopStuntInventoryCell : public CustomButton, public IDragHandler {
public:
    Ref<StuntShopManager> manager;
    int cellID = 0;  // 0-based slot index
    Ref<RectTransform> rectTransform;
    Ref<GameObject> blockedGroup;
    std::string currentCellStunt = "none";
    bool isBlocked = false;
    int unlockPrice = 100;

    template <class V>
    void Fields(V& v) {
        CustomButton::Fields(v);
        v("manager", manager);
        v("cellID", cellID);
        v("rectTransform", rectTransform);
        v("blockedGroup", blockedGroup);
        v("unlockPrice", unlockPrice);
    }

    void SetCellBlocked(bool blocked);
    void SetCellStunt(const std::string& stuntName);
    void ClearStunt() { currentCellStunt = "none"; }
    bool IsEmpty() const { return currentCellStunt == "none"; }
    glm::vec2 position() const;

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    // The stunt button follows the pointer by itself.
    void OnDrag(PointerEventData&) override {}

private:
    bool PointerIsOver(const PointerEventData& eventData) const;
    void HandlePointerUp();
    // The purchase question of a locked slot.
    void OfferSlot();
};
