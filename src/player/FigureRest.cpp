#include "player/FigureRest.h"

#include <cmath>

bool FigureRest::Step(const std::vector<glm::vec2>& limbs, float seconds) {
    if (reported_) return false;
    bool moved = anchors_.size() != limbs.size();
    for (std::size_t i = 0; !moved && i < limbs.size(); ++i) {
        const float distance = glm::length(limbs[i] - anchors_[i]);
        // A position that is not a number is a figure the physics lost, not one at rest.
        moved = !(distance <= restRadius);
    }
    if (moved) {
        anchors_ = limbs;
        rested_ = 0.0f;
        return false;
    }
    if (seconds > 0.0f) rested_ += seconds;
    // A float sum of 0.02 s steps reaches 2 s a hair short of it.
    if (rested_ + 1e-4f < restSeconds) return false;
    reported_ = true;
    return true;
}

void FigureRest::Reset() {
    anchors_.clear();
    rested_ = 0.0f;
    reported_ = false;
}
