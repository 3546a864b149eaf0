/*
 * Plans the return to the pool at creation and at each reuse.
 */
#include "effects/TimedParticle.h"

void TimedParticle::Awake() {
    OrvexPoolObject::Awake();
    Summon();
}

void TimedParticle::Create() {
    OrvexPoolObject::Create();
    Summon();
}

void TimedParticle::Summon() {
    PushAfter(destroyDelay);
}
