/*
 * Eases a health bar towards its value and keeps it over the followed figure. SetValue only
 * records a target, which Update approaches frame by frame; SetValueHard applies the value at
 * once.
 */
#include "combat/WorldHealthbar.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/time/Time.h"

void WorldHealthbar::Awake() {
    // Taken as the full-length scale; later scales are fractions of it.
    startLocalScale = t()->localScale();
}

void WorldHealthbar::SetValue(float newValue) {
    targetValue = Mathf::Clamp01(newValue);
    calculate = true;
}

void WorldHealthbar::SetValueHard(float newValue) {
    calculate = false;
    // Clears the speed left from earlier easing, so it does not carry into the next change.
    smoothDamp = 0.0f;
    value = Mathf::Clamp01(newValue);
    targetValue = value;
    ApplyScale();
}

void WorldHealthbar::ShowHealthbar(bool show) {
    if (aboveSpriteRenderer) aboveSpriteRenderer->setEnabled(show);
    if (belowSpriteRenderer) belowSpriteRenderer->setEnabled(show);
}

void WorldHealthbar::Update() {
    if (calculate) {
        if (std::abs(targetValue - value) < percistence) {
            calculate = false;
        } else {
            const float dt = Time::deltaTime();
            value = Mathf::SmoothDamp(value, targetValue, smoothDamp, smoothTime * dt,
                                      Mathf::Infinity, dt);
            ApplyScale();
        }
    }
    if (followTarget) {
        // Shifts by half the full size, not the current one, so the left edge stays put as the bar
        // shrinks. A full scale of (2, 0.4) moves it 1 left and 0.2 down.
        const glm::vec3 at = followTarget->position() + followOffset - 0.5f * startLocalScale;
        t()->setPosition(glm::vec3(at.x, at.y, 0.0f));
    }
    if (healthbarBackground) healthbarBackground->setPosition(t()->position());
}

void WorldHealthbar::ApplyScale() {
    // A zero scale would make the bar's drawing degenerate; the flat z keeps it a 2D sprite.
    t()->setLocalScale(glm::vec3(value * startLocalScale.x, startLocalScale.y, 1.0f));
}
