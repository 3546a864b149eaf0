#include "game/GameControllerRegistration.h"

#include "game/KillerGC.h"
#include "game/MainMenuGC.h"
#include "game/ParkourGC.h"
#include "platform/scene/Register.h"

namespace {

// The casts make the base's commands members of T, which is what a method of T's entry must
// be; the calls stay virtual.
template <class T>
void RegisterController(const char* name) {
    using Command = void (T::*)();
    RegisterComponent<T>(name)
        .Method("RestartLevel", static_cast<Command>(&T::RestartLevel))
        .Method("RestartLevelHard", static_cast<Command>(&T::RestartLevelHard))
        .Method("NextLevel", static_cast<Command>(&T::NextLevel))
        .Method("SkipLevel", static_cast<Command>(&T::SkipLevel))
        .Method("GotoMainMenu", static_cast<Command>(&T::GotoMainMenu));
}

}  // namespace

void RegisterGameControllers() {
    RegisterController<ParkourGC>("ParkourGC");
    RegisterController<KillerGC>("KillerGC");
    RegisterController<MainMenuGC>("MainMenuGC");
}
