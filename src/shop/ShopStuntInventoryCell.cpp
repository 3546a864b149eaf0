/*
 * Pointer events on an inventory cell are turned into calls on the shop manager, after the base
 * button has handled them. Enter and press register the cell as hovered, a press on a filled cell
 * starts the drag of its stunt, and exit or release either drops the hover or settles the stunt
 * back. A blocked cell skips all of that and answers a click with an offer to buy the slot.
 */
#include "shop/ShopStuntInventoryCell.h"

#include "game/GameData.h"
#include "shop/PointerOverRect.h"
#include "shop/StuntShopManager.h"
#include "ui/CanvasManager.h"

void ShopStuntInventoryCell::SetCellBlocked(bool blocked) {
    isBlocked = blocked;
    if (blockedGroup) blockedGroup->SetActive(blocked);
}

void ShopStuntInventoryCell::SetCellStunt(const std::string& stuntName) {
    currentCellStunt = stuntName;
}

glm::vec2 ShopStuntInventoryCell::position() const {
    return rectTransform ? rectTransform->anchoredPosition() : glm::vec2(0.0f);
}

bool ShopStuntInventoryCell::PointerIsOver(const PointerEventData& eventData) const {
    return rectTransform && PointerOverRect(*rectTransform, eventData.position);
}

void ShopStuntInventoryCell::OnPointerEnter(PointerEventData& eventData) {
    CustomButton::OnPointerEnter(eventData);
    if (isBlocked || !manager) return;
    manager->SetHoveredStuntCell(this);
}

void ShopStuntInventoryCell::OnPointerExit(PointerEventData& eventData) {
    CustomButton::OnPointerExit(eventData);
    if (!manager) return;
    // Runs before the blocked check, so leaving a locked cell ends the tutorial too.
    manager->OnCellPointerExit();
    if (isBlocked) return;
    // A touch that ends over the cell leaves it without moving: that is a release here.
    if (PointerIsOver(eventData))
        HandlePointerUp();
    else
        manager->UnHoverStuntCell(this);
}

void ShopStuntInventoryCell::OnPointerDown(PointerEventData& eventData) {
    CustomButton::OnPointerDown(eventData);
    if (isBlocked || IsEmpty() || !manager) return;
    ShopStuntButton* button = manager->GetStuntButton(currentCellStunt);
    if (!button) return;
    // The release handling reads the hovered cell, so it is set here even when no enter event
    // preceded the press.
    manager->SetHoveredStuntCell(this);
    button->StartDragSettedToCell();
    manager->UpdateStuntInfo(currentCellStunt);
}

void ShopStuntInventoryCell::OnPointerUp(PointerEventData& eventData) {
    CustomButton::OnPointerUp(eventData);
    HandlePointerUp();
}

void ShopStuntInventoryCell::HandlePointerUp() {
    if (isBlocked || !manager || !manager->dragedStuntButton) return;
    manager->PointerUpFromCellInCellRect();
}

// A locked slot is bought by a click (press and release on it), so a drag that merely ends
// over it, or a touch that slides off it, buys nothing.
void ShopStuntInventoryCell::OnPointerClick(PointerEventData& eventData) {
    CustomButton::OnPointerClick(eventData);
    if (isBlocked) OfferSlot();
}

void ShopStuntInventoryCell::OfferSlot() {
    if (GameData::instance()->money() < unlockPrice) {
        StuntShopManager::ShowNoMoney([] {});
        return;
    }
    // The answer comes later, so the callback holds a Ref and tests it before touching the cell.
    Ref<ShopStuntInventoryCell> self(this);
    StuntShopManager::AskToBuy(
        "Do you want to purchase pose slot #" + std::to_string(cellID + 1) + " for " +
            std::to_string(unlockPrice) + "$ ?",
        [] {},
        [self] {
            if (!self) return;
            CanvasManager* hub = CanvasManager::instance();
            StuntShopManager* shop =
                hub ? dynamic_cast<StuntShopManager*>(hub->stuntShopManager.get()) : nullptr;
            if (!shop) shop = self->manager.get();
            if (!shop) return;
            const int cell = self->cellID;
            if (!StuntShopManager::Pay(
                    self->unlockPrice, [shop, cell] { shop->UnlockCellSlot(cell); }, [] {}))
                return;
            // UnlockCellSlot only stores the unlocked state, which is read back in LoadData.
            // Clearing the flag here opens the cell at once, and only after Pay succeeded.
            self->SetCellBlocked(false);
        });
}
