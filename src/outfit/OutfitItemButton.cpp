/*
 * Puts one outfit cell into one of three states and passes its clicks on. SetButtonState picks a
 * setter; the setter records buttonState and gives Show a background sprite plus two flags, one
 * for the worn mark and one for the lock overlay. Show then updates the scene objects, skipping
 * references that are unset.
 */
#include "outfit/OutfitItemButton.h"

#include "outfit/OutfitCanvasManager.h"
#include "platform/core/Transform.h"

void OutfitItemButton::HandleClick() {
    if (manager) manager->HandleItemClick(itemID, this);
}

void OutfitItemButton::SetButtonState(OutfitItemButtonState state) {
    switch (state) {
        case OutfitItemButtonState::locked:
            SetLocked();
            break;
        case OutfitItemButtonState::unlocked:
            SetUnlocked();
            break;
        case OutfitItemButtonState::equiped:
            SetEquiped();
            break;
    }
}

void OutfitItemButton::SetLocked() {
    buttonState = OutfitItemButtonState::locked;
    Show(lockImage, false, true);
}

void OutfitItemButton::SetUnlocked() {
    buttonState = OutfitItemButtonState::unlocked;
    Show(unlockImage, false, false);
}

void OutfitItemButton::SetEquiped() {
    buttonState = OutfitItemButtonState::equiped;
    Show(equipedImage, true, false);
}

void OutfitItemButton::Show(const std::shared_ptr<Sprite>& background, bool chosen, bool locked) {
    if (backgroundImage) backgroundImage->setSprite(background);
    if (ChoosingSprite) ChoosingSprite->SetActive(chosen);
    if (GameObject* group = lockGroup()) group->SetActive(locked);
}

GameObject* OutfitItemButton::lockGroup() {
    // Looked up on first need and then kept in GroupLocked. The count check has to come before
    // GetChild(1); with fewer than two children the result is null and Show leaves the overlay
    // out.
    if (!GroupLocked && transform()->childCount() > 1)
        GroupLocked = transform()->GetChild(1)->gameObject();
    return GroupLocked.get();
}

void OutfitItemButton::SetPrice(const std::string& text) {
    if (itemPriceText) itemPriceText->setText(text);
}

void OutfitItemButton::SetNotification(bool activate) {
    if (notificationImage) notificationImage->SetActive(activate);
}
