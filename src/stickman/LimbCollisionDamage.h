#pragma once

// How hard a limb was hit, on the scale of the figure's damage parameters.
struct LimbCollisionDamage {
    float minDamage = 0.0f;
    float maxDamage = 0.0f;
    float damage = 0.0f;
    float damagePercent = 0.0f;  // 0 at minDamage, 1 at maxDamage; not clamped
};
