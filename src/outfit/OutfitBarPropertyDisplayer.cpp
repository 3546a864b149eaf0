/*
 * Scales a bar's width by the shown fraction of its full width, leaving the height alone.
 */
#include "outfit/OutfitBarPropertyDisplayer.h"

#include <cmath>

#include "platform/math/Mathf.h"

float OutfitBarPropertyDisplayer::ShownFraction(float fraction) const {
    // A NaN would make the bar's width NaN; nothing is what it can honestly show.
    if (std::isnan(fraction)) return 0.0f;
    // With 5 separations, 0.47 becomes 2.35 steps, rounds to 2 and shows as 0.4. A count of zero
    // skips the division.
    if (mode == FloatPropertyDrawerMode::integer && separationsAmount > 0) {
        const float steps = static_cast<float>(separationsAmount);
        fraction = Mathf::Round(fraction * steps) / steps;
    }
    return Mathf::Clamp01(fraction);
}

void OutfitBarPropertyDisplayer::SetPropertyValue(float newValue) {
    RectTransform* bar = propertyValueRect.get();
    if (bar && !initialized) {
        // Taken before the first resize; later it would be an already shortened width.
        startSizeDelta = bar->sizeDelta();
        initialized = true;
    }
    value = newValue;
    if (!bar) return;
    if (mode != FloatPropertyDrawerMode::integer && mode != FloatPropertyDrawerMode::percistent)
        return;
    bar->setSizeDelta(glm::vec2(startSizeDelta.x * ShownFraction(newValue), startSizeDelta.y));
}
