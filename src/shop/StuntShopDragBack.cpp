#include "shop/StuntShopDragBack.h"

void StuntShopDragBack::SetActive(bool active) {
    if (animator) animator->Play(active ? "activated" : "deactivated");
    for (const Ref<UIGraphic>& graphic : raycastTargets) {
        if (!graphic) continue;
        graphic->CrossFadeAlpha(active ? 1.0f : 0.0f, fadeTime, true);
        graphic->setRaycastTarget(active);
    }
    // Hidden, it cannot be left by the pointer any more; a stale hover would take the next
    // drop out of its cell.
    if (!active) isHovered = false;
}

void StuntShopDragBack::Awake() {
    for (const Ref<UIGraphic>& graphic : raycastTargets) {
        if (!graphic) continue;
        graphic->CrossFadeAlpha(0.0f, 0.0f, true);
        graphic->setRaycastTarget(false);
    }
}

void StuntShopDragBack::OnPointerEnter(PointerEventData& eventData) {
    CustomButton::OnPointerEnter(eventData);
    StartRoutine(SetHoveredNextFrame(true));
}

void StuntShopDragBack::OnPointerExit(PointerEventData& eventData) {
    CustomButton::OnPointerExit(eventData);
    StartRoutine(SetHoveredNextFrame(false));
}

Routine StuntShopDragBack::SetHoveredNextFrame(bool hovered) {
    co_await NextFrame();
    isHovered = hovered;
}
