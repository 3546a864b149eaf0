/*
 * Puts an item on an object that already exists instead of creating one. The item is remembered
 * even when a missing transform ends the call early, and the pose is still applied when there is
 * no object or renderer to take the picture.
 */
#include "stickman/SkinItemInstance.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

void SkinItemInstance::ApplySkin(const SkinItem& item) {
    skinItem = item;
    if (!t || !parentLimb) return;
    t->SetParent(parentLimb.get(), false);
    t->setLocalScale(item.localScale);
    t->setLocalRotation(item.localRotation);
    t->setLocalPosition(item.localPosition);
    // These are the sprites on parentLimb itself, not on its children.
    for (SpriteRenderer* sprite : parentLimb->gameObject()->GetComponents<SpriteRenderer>())
        sprite->setEnabled(item.showParentGraphics);
    if (!gameObject) return;
    if (SpriteRenderer* renderer = gameObject->GetComponent<SpriteRenderer>()) {
        renderer->setSprite(item.sprite);
        renderer->setColor(item.color);
        renderer->setSortingOrder(item.sortingOrder);
    }
}
