/*
 * Registers the effect components under names equal to their class names, after the game's own, so
 * one call covers both sets.
 */
#include "effects/EffectsRegistration.h"

#include "effects/EffectsManager.h"
#include "effects/FloatingInGameNotification.h"
#include "game/GameRegistration.h"
#include "platform/scene/Register.h"

void RegisterEffectsComponents() {
    RegisterGameComponents();
    RegisterComponent<OrvexPoolManager>("OrvexPoolManager");
    RegisterComponent<EffectsManager>("EffectsManager");
    // Each concrete particle type needs its own line; their shared base, TimedParticle, is not
    // registered here.
    RegisterComponent<BloodParticle>("BloodParticle");
    RegisterComponent<DustParticle>("DustParticle");
    RegisterComponent<BulletImpactParticle>("BulletImpactParticle");
    RegisterComponent<ExplosionParticle>("ExplosionParticle");
    RegisterComponent<SoundPlayerInstance>("SoundPlayerInstance");
    RegisterComponent<FloatingInGameNotification>("FloatingInGameNotification");
}
