#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/scene/Layers.h"
#include "stickman/IDamageable.h"

// A barrel that a bullet sets off: it pushes and hurts what it reaches unshielded, sets off
// the barrels near it at once and is gone. A level restart does not bring it back.
//
// A figure is hurt once per explosion, by the damage at its nearest limb: the blast finds
// every limb of a figure, and fourteen hits for one blast would make a barrel fourteen times
// as deadly to a figure as to a crate. Every limb's body is still pushed.
class ExplosiveBarrel : public Component, public IDamageable {
public:
    float explosionDamage = 5.0f;
    float explosionForce = 0.0f;
    float explosionRadius = 0.0f;
    float explosionChainRadius = 3.0f;
    float explosionUpwardsModifier = 0.0f;
    AnimationCurve explosionForceCurve;
    LayerMask explosionMask;
    LayerMask explosionBlockMask;
    bool detonated = false;

    template <class V>
    void Fields(V& v) {
        v("explosionDamage", explosionDamage);
        v("explosionForce", explosionForce);
        v("explosionRadius", explosionRadius);
        v("explosionChainRadius", explosionChainRadius);
        v("explosionUpwardsModifier", explosionUpwardsModifier);
        v("explosionForceCurve", explosionForceCurve);
        v("explosionMask", explosionMask);
        v("explosionBlockMask", explosionBlockMask);
        v("detonated", detonated);
    }

    void Detonate();
    // The damage at `distance` from the centre: linear from explosionDamage to 0 at the radius.
    float DamageAt(float distance) const;

    void GetCollisionDamage(const CollisionDamageArgs&) override {}
    void GetBulletDamage(const BulletDamageArgs&) override { Detonate(); }
    void GetOtherDamage(const OtherDamageArgs&) override {}
};
