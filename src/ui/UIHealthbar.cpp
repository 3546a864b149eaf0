#include "ui/UIHealthbar.h"

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"
#include "platform/ui/UIImage.h"

void UIHealthbar::Awake() {
    if (healthbarStrip) startSizeDelta = healthbarStrip->sizeDelta();
}

void UIHealthbar::SetValue(float newValue) {
    targetValue = Mathf::Clamp01(newValue);
    calculate = true;
}

void UIHealthbar::SetValueHard(float newValue) {
    calculate = false;
    smoothDamp = 0.0f;
    value = Mathf::Clamp01(newValue);
    targetValue = value;
    ApplyWidth();
}

void UIHealthbar::Update() {
    if (!calculate) return;
    if (std::abs(targetValue - value) < percistence) {
        calculate = false;
        return;
    }
    const float dt = Time::deltaTime();
    value = Mathf::SmoothDamp(value, targetValue, smoothDamp, smoothTime * dt,
                              std::numeric_limits<float>::infinity(), dt);
    ApplyWidth();
}

void UIHealthbar::ApplyWidth() {
    if (!healthbarStrip) return;
    healthbarStrip->setSizeDelta({value * startSizeDelta.x, startSizeDelta.y});
    if (UIImage* image = healthbarStrip->gameObject()->GetComponent<UIImage>())
        image->setEnabled(value >= 0.01f);
}
