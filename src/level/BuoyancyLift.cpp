/*
 * Turns the depth of a point below a surface into a multiple of gravity. GuardSinking has to run
 * before Factor, which divides by sinking.
 */
#include "level/BuoyancyLift.h"

#include "platform/log/Log.h"

void BuoyancyLift::GuardSinking(float& sinking) {
    if (sinking > 0.0f) return;
    Log::Info(
        "<color=blue>Buoyancy physics</color> Sinking parameter cannot be 0 or less. Changing it "
        "to a minimal value");
    sinking = 0.01f;
}

float BuoyancyLift::Factor(float factor, float sinking, float damper, float y, float surfaceY,
                           float verticalVelocity) {
    // With factor 0.7, sinking 0.6 and a point 0.3 below the surface, k is 0.7 + 0.5 = 1.2; rising
    // at 1 with damper 0.3 then leaves 0.9.
    float k = factor - (y - surfaceY) / sinking;
    if (!(k > factor)) return 0.0f;
    return k - verticalVelocity * damper;
}
