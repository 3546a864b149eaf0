/*
 * Keeps isPressed in step with the pointer, on top of the base class's states: a press or a held
 * pointer entering sets it, a release or an exit clears it.
 */
#include "player/InGameRotationButton.h"

#include "platform/input/Input.h"

namespace {
// A finger is always down when it slides onto a button; a mouse may only be hovering.
bool PointerHeld() {
    if (Input::GetMouseButton(0)) return true;
    for (int i = 0; i < Input::touchCount(); ++i) {
        TouchPhase phase = Input::GetTouch(i).phase;
        // Touches that have just ended or been cancelled can still be listed, and must not count
        // as held.
        if (phase != TouchPhase::ended && phase != TouchPhase::canceled) return true;
    }
    return false;
}
}  // namespace

void InGameRotationButton::OnPointerDown(PointerEventData& eventData) {
    CustomButton::OnPointerDown(eventData);
    isPressed = true;
}

void InGameRotationButton::OnPointerUp(PointerEventData& eventData) {
    CustomButton::OnPointerUp(eventData);
    isPressed = false;
}

void InGameRotationButton::OnPointerEnter(PointerEventData& eventData) {
    CustomButton::OnPointerEnter(eventData);
    if (PointerHeld()) isPressed = true;
}

void InGameRotationButton::OnPointerExit(PointerEventData& eventData) {
    CustomButton::OnPointerExit(eventData);
    isPressed = false;
}
