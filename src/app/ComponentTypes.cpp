#include "app/ComponentTypes.h"

#include "effects/EffectsRegistration.h"
#include "game/GameControllerRegistration.h"
#include "game/GameRegistration.h"
#include "level/LevelRegistration.h"
#include "publisher/PublisherRegistration.h"
#include "platform/animation/AnimationRegistration.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/RenderRegistration.h"
#include "platform/ui/UIRegistration.h"
#include "platform/scene/Register.h"
#include "player/PlayerRegistration.h"
#include "stickman/StickmanRegistration.h"
#include "ui/HudRegistration.h"
#include "ui/MenuRegistration.h"

namespace {

void RegisterEngine() {
    RegisterAudioComponents();
    RegisterPhysicsComponents();
    RegisterAnimationComponents();
    RegisterRenderComponents();
    RegisterUIComponents();
}

void RegisterGameFlow() {
    RegisterGameComponents();
    RegisterGameControllers();
}

void RegisterPublisher() { RegisterPublisherComponents(); }

void RegisterEffects() {
    RegisterEffectsComponents();
}

}  // namespace

void RegisterAllComponentTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEngine();
    RegisterGameFlow();
    RegisterEffects();
    RegisterStickmanComponents();
    RegisterPlayerComponents();
    RegisterLevelComponents();
    RegisterPublisher();
    RegisterHudComponents();
    RegisterMenuComponents();
}
