#pragma once

struct ExplosionDamageArgs {
    float mainDamage = 0.0f;  // the explosion's full damage
    float distance = 0.0f;    // from the explosion's centre to the hit object's point, m
    float damage = 0.0f;      // the damage at that distance
};
