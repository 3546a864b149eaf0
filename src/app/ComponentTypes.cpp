#include "app/ComponentTypes.h"

#include "outfit/OutfitRegistration.h"
#include "ui/MenuRegistration.h"

// The menu sits on top of every other game module; its registration reaches all of them.
void RegisterAllComponentTypes() {
    RegisterMenuComponents();
    RegisterOutfitComponents();
}
