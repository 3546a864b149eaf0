#include "player/InGameRotationButton.h"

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
    isPressed = true;
}

void InGameRotationButton::OnPointerExit(PointerEventData& eventData) {
    CustomButton::OnPointerExit(eventData);
    isPressed = false;
}
