#pragma once

#include "player/CustomButton.h"

// A button for trying out the pointer wiring: it writes every pointer event it gets to the log.
class TEMPCustomButton : public CustomButton {
public:
    template <class V>
    void Fields(V& v) {
        CustomButton::Fields(v);
    }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
};
