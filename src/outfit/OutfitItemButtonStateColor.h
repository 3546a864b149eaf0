#pragma once

#include "platform/core/Color.h"

// The icon and background colours of an outfit cell per state, kept for the designers; the
// shop shows states by the cell's sprites.
struct OutfitItemButtonStateColor {
    Color lockedIconColor = Color::White();
    Color lockedBackgroundColor = Color::White();
    Color unlockedIconColor = Color::White();
    Color unlockedBackgroundColor = Color::White();
    Color equipedIconColor = Color::White();
    Color equipedBackgroundColor = Color::White();

    template <class V>
    void Fields(V& v) {
        v("lockedIconColor", lockedIconColor);
        v("lockedBackgroundColor", lockedBackgroundColor);
        v("unlockedIconColor", unlockedIconColor);
        v("unlockedBackgroundColor", unlockedBackgroundColor);
        v("equipedIconColor", equipedIconColor);
        v("equipedBackgroundColor", equipedBackgroundColor);
    }
};
