#include "app/ComponentTypes.h"

#include "outfit/OutfitRegistration.h"
#include "ui/MenuRegistration.h"

// The menu and the outfit shop sit on top of every other game module; their registrations
// reach all of them.
void RegisterAllComponentTypes() {
    RegisterMenuComponents();
    RegisterOutfitComponents();
}
