#pragma once

#include "effects/EffectsRegistration.h"
#include "game/GameRegistration.h"
#include "support/EngineComponents.h"

// Registers the engine's component types and those of the game flow and effects, once per
// test program. Header-only: only programs that link the game libraries include it.
inline void RegisterGameComponentsOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEngineComponentsOnce();
    RegisterGameComponents();
    RegisterEffectsComponents();
}
