#include "app/ComponentTypes.h"

#include "abilities/AbilitiesRegistration.h"
#include "editor/EditorRegistration.h"
#include "outfit/OutfitRegistration.h"
#include "shop/ShopRegistration.h"
#include "ui/MenuRegistration.h"

// The menu, the shops, the abilities screen and the level editor sit on top of every other game
// module; their registrations reach all of them.
void RegisterAllComponentTypes() {
    RegisterMenuComponents();
    RegisterOutfitComponents();
    RegisterShopComponents();
    RegisterAbilitiesComponents();
    RegisterEditorComponents();
}
