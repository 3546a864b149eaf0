/*
 * Binds a palette button to its item and shows or hides its highlight; unset parts are skipped.
 */
#include "editor/ItemButton.h"

#include "editor/ItemSO.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIImage.h"

void ItemButton::OnInit(ItemSO* item) {
    itemSO = item;
    if (buttonImage && item) buttonImage->setSprite(item->itemButtonIcon);
}

void ItemButton::SetHighlighted(bool highlighted) {
    if (highlight) highlight->SetActive(highlighted);
}
