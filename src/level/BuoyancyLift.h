#pragma once

// The lift rule shared by floating bodies of both physics worlds.
class BuoyancyLift {
public:
    // A sinking depth of 0 or less would divide by zero: it is replaced by a small one, with a
    // logged note.
    static void GuardSinking(float& sinking);
    // The multiple of -gravity to push with, for a buoyancy point at height `y` under a
    // surface at `surfaceY`; 0 (no push) unless the point is below the surface. Deeper lifts
    // more (1 / sinking per metre on top of factor); rising damps it.
    static float Factor(float factor, float sinking, float damper, float y, float surfaceY,
                        float verticalVelocity);
};
