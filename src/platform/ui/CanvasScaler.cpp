/*
 * Turns the chosen scale mode into screen pixels per canvas unit, working per axis from the
 * screen-to-reference ratios when scaling with the screen.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace {

constexpr float kSmallestScale = 1e-4f;

}  // namespace

float CanvasScaler::ScaleFor(glm::vec2 screenSize) const {
    float scale = scaleFactor;
    if (uiScaleMode == CanvasScaleMode::scale_with_screen_size) {
        // Both sizes are raised to at least 1 on each axis, so a zero size neither divides by zero
        // nor reaches the logarithms as 0.
        glm::vec2 reference = glm::max(referenceResolution, glm::vec2(1.0f));
        glm::vec2 screen = glm::max(screenSize, glm::vec2(1.0f));
        const glm::vec2 ratio = screen / reference;
        switch (screenMatchMode) {
            case ScreenMatchMode::expand:
                scale = std::min(ratio.x, ratio.y);
                break;
            case ScreenMatchMode::shrink:
                scale = std::max(ratio.x, ratio.y);
                break;
            case ScreenMatchMode::match_width_or_height:
                scale =
                    std::exp(Mathf::Lerp(std::log(ratio.x), std::log(ratio.y), matchWidthOrHeight));
                break;
        }
    }
    // The comparison is also false for NaN, which therefore gives the floor too; Canvas::size
    // divides by this result.
    return scale > kSmallestScale ? scale : kSmallestScale;
}
