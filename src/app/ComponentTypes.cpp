#include "app/ComponentTypes.h"

#include "game/GameRegistration.h"
#include "platform/render/RenderRegistration.h"
#include "platform/scene/Register.h"

namespace {

void RegisterEngine() {
    RegisterRenderComponents();
}

void RegisterGameFlow() { RegisterGameComponents(); }

}  // namespace

void RegisterAllComponentTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEngine();
    RegisterGameFlow();
}
