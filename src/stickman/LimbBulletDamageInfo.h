/*
 * Pairs a bullet's damage with the raycast hit it came from.
 */
#pragma once

#include "platform/physics/RaycastHit.h"

struct LimbBulletDamageInfo {
    float damage = 0.0f;
    RaycastHit hitInfo;
};
