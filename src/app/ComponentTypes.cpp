#include "app/ComponentTypes.h"

#include "game/GameRegistration.h"
#include "platform/scene/Register.h"

namespace {

void RegisterEngine() {}

void RegisterGameFlow() { RegisterGameComponents(); }

}  // namespace

void RegisterAllComponentTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEngine();
    RegisterGameFlow();
}
