/*
 * Remembers the highest limb at take-off and reports once when the highest limb has sunk past the
 * fatal depth below it.
 */
#include "player/FigureDeepFall.h"

#include <algorithm>

namespace {

// No limbs give no height, and so no fall.
bool Highest(const std::vector<glm::vec2>& limbs, float& height) {
    if (limbs.empty()) return false;
    height = std::max_element(limbs.begin(), limbs.end(), [](glm::vec2 a, glm::vec2 b) {
                 return a.y < b.y;
             })->y;
    return true;
}

}  // namespace

void FigureDeepFall::Launch(const std::vector<glm::vec2>& limbs) {
    launched_ = Highest(limbs, launchHeight_);
    reported_ = false;
}

bool FigureDeepFall::Step(const std::vector<glm::vec2>& limbs) {
    float height = 0.0f;
    if (!launched_ || reported_ || !Highest(limbs, height)) return false;
    // Taking off at 4 m puts the limit at -11 m: exactly -11 is not yet a fall.
    if (!(height < launchHeight_ - fatalDepth)) return false;
    reported_ = true;
    return true;
}
