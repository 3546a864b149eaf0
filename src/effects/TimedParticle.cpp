#include "effects/TimedParticle.h"

#include "game/CoroutineManager.h"

void TimedParticle::Awake() {
    OrvexPoolObject::Awake();
    Summon();
}

void TimedParticle::Create() {
    OrvexPoolObject::Create();
    Summon();
}

void TimedParticle::Summon() {
    Ref<TimedParticle> self(this);
    CoroutineManager::instance()->RunAction(
        [self] {
            if (self) self->Push();
        },
        destroyDelay);
}
