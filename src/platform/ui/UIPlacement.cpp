/*
 * Converts between an element's own canvas units and screen pixels through the one toScreen
 * matrix, so the corners, bounds and scale reported here follow from the same transform.
 */
#include "platform/ui/UIPlacement.h"

#include <cmath>

glm::vec2 UIPlacement::ToScreen(glm::vec2 local) const {
    glm::vec4 p = toScreen * glm::vec4(local, 0.0f, 1.0f);
    return {p.x, p.y};
}

glm::vec2 UIPlacement::ToLocal(glm::vec2 screen) const {
    // Only the plane part is inverted: a scale of 0 on z must not make the point vanish.
    glm::mat2 linear(toScreen[0][0], toScreen[0][1], toScreen[1][0], toScreen[1][1]);
    float det = glm::determinant(linear);
    // An element scaled to 0 along x or y has no inverse, so the answer is NaN, which makes
    // ordered comparisons with it false.
    if (std::abs(det) < 1e-12f) return glm::vec2(std::nanf(""));
    glm::vec2 offset(toScreen[3][0], toScreen[3][1]);
    return glm::inverse(linear) * (screen - offset);
}

std::array<glm::vec2, 4> UIPlacement::ScreenCorners() const {
    return {ToScreen(rect.min), ToScreen({rect.min.x, rect.max.y}), ToScreen(rect.max),
            ToScreen({rect.max.x, rect.min.y})};
}

Rect UIPlacement::ScreenBounds() const {
    auto corners = ScreenCorners();
    Rect bounds{corners[0], corners[0]};
    for (glm::vec2 c : corners) {
        bounds.min = glm::min(bounds.min, c);
        bounds.max = glm::max(bounds.max, c);
    }
    return bounds;
}

// Scales of 2 across and 8 up give sqrt(16) = 4; the absolute value keeps a mirrored element's
// result positive.
float UIPlacement::pixelsPerUnit() const {
    float det = toScreen[0][0] * toScreen[1][1] - toScreen[0][1] * toScreen[1][0];
    return std::sqrt(std::abs(det));
}

bool UIPlacement::upright() const {
    constexpr float kTolerance = 1e-5f;
    return std::abs(toScreen[0][1]) < kTolerance && std::abs(toScreen[1][0]) < kTolerance &&
           toScreen[0][0] > 0 && toScreen[1][1] > 0;
}
