#include "player/FigureRest.h"

#include <cmath>

bool FigureRest::Step(float fastestLimbSpeed, float seconds) {
    if (reported_) return false;
    // A speed that is not a number is a figure the physics lost, not one at rest.
    if (!(fastestLimbSpeed < restSpeed)) {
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
    rested_ = 0.0f;
    reported_ = false;
}
