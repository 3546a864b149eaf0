#pragma once

#include "platform/audio/AudioRegistration.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/ui/UIRegistration.h"

// Registers every component type of the engine layer. Header-only because no single engine
// library links all the others; a caller must link the whole engine (the `platform` target).
// The user interface brings drawing and animation with it (see RegisterUIComponents).
inline void RegisterPlatformComponents() {
    RegisterAudioComponents();
    RegisterPhysicsComponents();
    RegisterUIComponents();
}
