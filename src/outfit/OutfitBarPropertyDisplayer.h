#pragma once

#include <string>

#include <glm/glm.hpp>

#include "outfit/FloatPropertyDrawerMode.h"
#include "outfit/OutfitPropertyDisplayer.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

// A bar whose width shows a fraction 0..1 of its full width; in `integer` mode in whole
// steps of 1 / separationsAmount, like the segments drawn over it.
class OutfitBarPropertyDisplayer : public OutfitPropertyDisplayer {
public:
    std::string propertyName;
    float value = 0.0f;  // the last value set, before rounding
    int separationsAmount = 5;
    Ref<RectTransform> propertyValueRect;
    glm::vec2 startSizeDelta{0.0f};  // the full bar, taken on first use
    FloatPropertyDrawerMode mode = FloatPropertyDrawerMode::integer;
    bool initialized = false;

    template <class V>
    void Fields(V& v) {
        v("propertyName", propertyName);
        v("separationsAmount", separationsAmount);
        v("propertyValueRect", propertyValueRect);
        v("mode", mode);
    }

    std::string PropertyName() const override { return propertyName; }
    void SetPropertyValue(float newValue) override;
    // The fraction of the full width the bar shows for `fraction`.
    float ShownFraction(float fraction) const;
};
