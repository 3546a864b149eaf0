/*
 * Drives one frame through a fixed order of phases, passing each to the world's components, its
 * routines or the installed systems, which run in the order they were added. Queued destruction
 * and scene changes wait until drawing and the end-of-frame routines are over.
 */
#include "platform/app/Engine.h"

#include "platform/app/FrameStats.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

Engine& Engine::instance() {
    static Engine engine;
    return engine;
}

// typeid on the dereferenced pointers compares the objects' own classes, so a derived system
// counts as another kind. `system` must not be null.
void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    // A second system of one kind would run its frame work twice (animation at double speed).
    for (const auto& s : systems_)
        if (typeid(*s) == typeid(*system)) {
            Log::Error(std::string("Engine system ") + typeid(*system).name() +
                       " is installed already; the second one is ignored");
            return;
        }
    systems_.push_back(std::move(system));
}

void Engine::Frame(double realSeconds) {
    World& world = World::instance();
    FrameStats& stats = FrameStats::instance();
    stats.BeginFrame();
    Time::BeginFrame(realSeconds);
    Input::BeginFrame();
    for (auto& s : systems_) s->BeginFrame();
    world.RunStarts();
    // May run no times or several times per frame, and the flag is raised only around the step
    // itself.
    while (Time::NextFixedStep()) {
        Time::SetInFixedStep(true);
        world.RunFixedUpdate();
        for (auto& s : systems_) s->FixedStep();
        Time::SetInFixedStep(false);
    }
    world.RunUpdate();
    world.routines().RunFrame();
    for (auto& s : systems_) s->AfterUpdate();
    world.RunLateUpdate();
    for (auto& s : systems_) s->Render();
    for (auto& s : systems_) s->AfterRender();
    world.routines().RunEndOfFrame();
    world.FlushDestroyed();
    SceneManager::ProcessRequests();
    for (auto& s : systems_) s->EndFrame();
    stats.EndFrame();
}

void Engine::Reset() {
    // Systems reset first, before the world's objects are cleared; they stay installed until
    // RemoveSystems.
    for (auto& s : systems_) s->Reset();
    SceneManager::Reset();
    World::instance().Clear();
    Resources::Clear();
    Time::Reset();
    Input::Reset();
    Application::ClearQuit();
}

void Engine::RemoveSystems() { systems_.clear(); }
