#pragma once

#include "player/CustomButton.h"

// A side area of the shop that keeps the button states of a press that strays onto it; a
// touch ending over it counts as a release.
class SideDragMask : public CustomButton {
public:
    void OnPointerExit(PointerEventData& eventData) override;
};
