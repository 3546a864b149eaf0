#include "publisher/PublisherRegistration.h"

#include "game/GameRegistration.h"
#include "platform/scene/Register.h"
#include "publisher/ZEBBridge.h"

void RegisterPublisherComponents() {
    RegisterGameComponents();
    RegisterComponent<ZEBBridge>("ZEBBridge");
}
