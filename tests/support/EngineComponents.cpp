/*
 * Runs the five registration functions of the engine layer behind a function-local flag, so that
 * each call after the first returns without registering anything again.
 */
#include "support/EngineComponents.h"

#include "platform/animation/AnimationRegistration.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/RenderRegistration.h"
#include "platform/ui/UIRegistration.h"

void RegisterEngineComponentsOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterRenderComponents();
    RegisterPhysicsComponents();
    RegisterAnimationComponents();
    RegisterAudioComponents();
    RegisterUIComponents();
}
