#include "app/EngineSystems.h"

#include <memory>

#include "platform/animation/AnimationSystem.h"
#include "platform/app/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Replay.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UIGeometry.h"

bool InstallEngineSystems(bool headless, std::string* error, glm::ivec2 size,
                          RendererChoice::Mode renderer) {
    Engine& engine = Engine::instance();
    engine.RemoveSystems();
    std::unique_ptr<Display> display =
        headless ? Display::OpenHeadless(size.x, size.y, error)
                 : Display::OpenWindow("Stickfall", size.x, size.y, error, renderer);
    if (!display) return false;
    // A machine without a sound card still plays: OpenReal falls back to silence.
    if (headless)
        Audio::Device().OpenSilent();
    else
        Audio::Device().OpenReal();
    // Physics first: bodies must exist before the first scene wakes.
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    engine.AddSystem(std::make_unique<AnimationSystem>());
    engine.AddSystem(std::make_unique<AudioSystem>());
    // Drawing comes after every system that moves things, so a frame shows where they ended.
    engine.AddSystem(std::make_unique<RenderSystem>(std::move(display)));
    // Replays press user-interface elements by name; only the user interface knows where
    // they are on screen.
    Replay::SetElementLocator(&UIGeometry::FindElementCenter);
    return true;
}
