#include "effects/ExplosionParticle.h"

#include "platform/time/Time.h"

void ExplosionParticle::Summon() {
    isActive = true;
    if (animator) {
        animator->setEnabled(true);
        animator->Play("explode");
    }
    TimedParticle::Summon();
}

void ExplosionParticle::Update() {
    // The flash keeps its pace whatever the time scale: speed = 1 / scaled frame time.
    if (!isActive || !animator) return;
    float dt = Time::deltaTime();
    if (dt > 0) animator->SetFloat("speed", 1.0f / dt);
}

void ExplosionParticle::OnPush() {
    OrvexPoolObject::OnPush();
    isActive = false;
}
