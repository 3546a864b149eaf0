#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

// A health bar of the heads-up display: a strip whose width follows a value from 0 to 1,
// eased towards each new value. The strip is anchored at one point (its width is its
// sizeDelta.x); its size at creation is the full bar.
class UIHealthbar : public Component {
public:
    Ref<RectTransform> healthbarStrip;
    float smoothTime = 0.3f;  // scaled by the frame time, as the world bars do
    float value = 1.0f;
    float targetValue = 1.0f;
    float percistence = 0.01f;  // smoothing stops this close to the target
    float smoothDamp = 0.0f;    // the smoothing's velocity
    glm::vec2 startSizeDelta{0.0f};
    bool calculate = false;

    template <class V>
    void Fields(V& v) {
        v("healthbarStrip", healthbarStrip);
        v("smoothTime", smoothTime);
        v("value", value);
        v("targetValue", targetValue);
        v("percistence", percistence);
    }

    // Eases the bar towards `newValue` (clamped to 0..1).
    void SetValue(float newValue);
    // Shows `newValue` (clamped to 0..1) at once and stops any easing.
    void SetValueHard(float newValue);

    void Awake() override;
    void Update() override;

private:
    void ApplyWidth();
};
