/*
 * A pointer exit whose position is still inside this object's rect is passed on to the base button
 * as a pointer-up.
 */
#include "shop/SideDragMask.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "shop/PointerOverRect.h"

void SideDragMask::OnPointerExit(PointerEventData& eventData) {
    CustomButton::OnPointerExit(eventData);
    const RectTransform* rect = gameObject()->GetComponent<RectTransform>();
    if (rect && PointerOverRect(*rect, eventData.position)) CustomButton::OnPointerUp(eventData);
}
