#pragma once

#include "effects/OrvexPoolObject.h"
#include "platform/render/ParticleSystem.h"

// A pooled particle burst that plays whenever it is taken out and goes back to the pool
// `destroyDelay` seconds of game time later.
class TimedParticle : public OrvexPoolObject {
public:
    float destroyDelay = 5;  // seconds of scaled game time out of the pool
    Ref<ParticleSystem> ps;

    void Awake() override;
    void Create() override;

    template <class V>
    void Fields(V& v) {
        v("destroyDelay", destroyDelay);
        v("ps", ps);
    }

protected:
    // Runs at creation and at every reuse.
    virtual void Summon();
};

// The four kinds differ only in their templates; the effects manager tells them apart by type.
class BloodParticle : public TimedParticle {};
class DustParticle : public TimedParticle {};
class BulletImpactParticle : public TimedParticle {};
