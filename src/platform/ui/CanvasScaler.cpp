#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace {

constexpr float kSmallestScale = 1e-4f;

}  // namespace

float CanvasScaler::ScaleFor(glm::vec2 screenSize) const {
    float scale = scaleFactor;
    if (uiScaleMode == CanvasScaleMode::scale_with_screen_size) {
        glm::vec2 reference = glm::max(referenceResolution, glm::vec2(1.0f));
        glm::vec2 screen = glm::max(screenSize, glm::vec2(1.0f));
        float logWidth = std::log(screen.x / reference.x);
        float logHeight = std::log(screen.y / reference.y);
        scale = std::exp(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
    }
    return scale > kSmallestScale ? scale : kSmallestScale;
}
