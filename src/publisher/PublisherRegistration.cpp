#include "publisher/PublisherRegistration.h"

#include "platform/scene/Register.h"
#include "publisher/ZEBBridge.h"

void RegisterPublisherComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterComponent<ZEBBridge>("ZEBBridge");
}
