#include "app/EngineSystems.h"

#include "platform/app/Engine.h"

void InstallEngineSystems(bool headless) {
    (void)headless;
    Engine& engine = Engine::instance();
    engine.RemoveSystems();
}
