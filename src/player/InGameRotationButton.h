#pragma once

#include "player/CustomButton.h"

// A figure-spin control. It counts as pressed from a press or from a finger sliding onto it
// until the finger lifts or leaves; the HUD reads it every frame and spins the figure by
// the sum of the pressed buttons' directions.
class InGameRotationButton : public CustomButton {
public:
    int direction = 0;  // the sign of the spin asked for
    bool isPressed = false;

    template <class V>
    void Fields(V& v) {
        CustomButton::Fields(v);
        v("direction", direction);
    }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
};
