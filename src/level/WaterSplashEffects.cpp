/*
 * Feeds the 3D and 2D trigger callbacks into SplashAt, which drops a call that comes within
 * minInterval of the last accepted splash.
 */
#include "level/WaterSplashEffects.h"

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/time/Time.h"

void WaterSplashEffects::OnTriggerEnter(Collider& other) {
    SplashAt(other.transform()->position().x);
}

void WaterSplashEffects::OnTriggerEnter2D(Collider2D& other) {
    SplashAt(other.transform()->position().x);
}

void WaterSplashEffects::SplashAt(float x) {
    float now = Time::time();
    if (now < lastSplashTime + minInterval) return;
    lastSplashTime = now;
    if (splashSound) splashSound->Play();
    if (splashParticles) {
        Transform* t = splashParticles->transform();
        glm::vec3 p = t->position();
        // Moves the emitter in x and keeps its own y and z, so its placed height decides where the
        // spray appears.
        t->setPosition({x, p.y, p.z});
        splashParticles->Emit(particleCount);
    }
}
