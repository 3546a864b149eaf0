#include "app/ComponentTypes.h"

#include "abilities/AbilitiesRegistration.h"
#include "shop/ShopRegistration.h"
#include "ui/MenuRegistration.h"

// The menu, the stunt shop and the abilities screen sit on top of every other game module;
// their registrations reach all of them.
void RegisterAllComponentTypes() {
    RegisterMenuComponents();
    RegisterShopComponents();
    RegisterAbilitiesComponents();
}
