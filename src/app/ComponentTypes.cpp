#include "app/ComponentTypes.h"

#include "platform/scene/Register.h"

namespace {

void RegisterEngine() {}

void RegisterGameFlow() {}

}  // namespace

void RegisterAllComponentTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEngine();
    RegisterGameFlow();
}
