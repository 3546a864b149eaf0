#pragma once

#include "platform/core/Color.h"

// The tints of a stunt button's pose by its state.
struct StuntButtonStatesColors {
    Color lockedColor = Color::FromHex(0x8A8F99);
    Color unlockedColor = Color::White();
    Color equipedColor = Color::FromHex(0xFFC857);

    template <class V>
    void Fields(V& v) {
        v("lockedColor", lockedColor);
        v("unlockedColor", unlockedColor);
        v("equipedColor", equipedColor);
    }
};
