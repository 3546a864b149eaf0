#pragma once

#include "effects/TimedParticle.h"
#include "platform/animation/Animator.h"

// A pooled explosion: an animated flash (state "explode") that plays at real speed even in
// slow motion, then returns to the pool.
class ExplosionParticle : public TimedParticle {
public:
    Ref<Animator> animator;
    bool isActive = false;

    void Update() override;
    void OnPush() override;

    template <class V>
    void Fields(V& v) {
        TimedParticle::Fields(v);
        v("animator", animator);
    }

protected:
    void Summon() override;
};
