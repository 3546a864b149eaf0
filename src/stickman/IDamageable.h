#pragma once

#include "stickman/BulletDamageArgs.h"
#include "stickman/CollisionDamageArgs.h"
#include "stickman/OtherDamageArgs.h"

// What weapons, traps and explosions hurt: found on the object they hit and called.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void GetCollisionDamage(const CollisionDamageArgs& args) = 0;
    virtual void GetBulletDamage(const BulletDamageArgs& args) = 0;
    virtual void GetOtherDamage(const OtherDamageArgs& args) = 0;
};
