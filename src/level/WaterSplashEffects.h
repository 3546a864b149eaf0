#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

class Collider;
class Collider2D;

// Sound and spray where something falls into the water. A figure enters with many limbs at
// once, so splashes closer together than minInterval make one.
class WaterSplashEffects : public Component {
public:
    Ref<AudioSource> splashSound;
    Ref<ParticleSystem> splashParticles;
    int particleCount = 14;
    float minInterval = 0.25f;  // s of game time
    float lastSplashTime = -1.0e9f;

    template <class V>
    void Fields(V& v) {
        v("splashSound", splashSound);
        v("splashParticles", splashParticles);
        v("particleCount", particleCount);
        v("minInterval", minInterval);
    }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerEnter2D(Collider2D& other) override;
    // Plays the splash at the world x of `where`, on the water's top edge.
    void SplashAt(float x);
};
