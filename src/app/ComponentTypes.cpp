#include "app/ComponentTypes.h"

#include "editor/EditorRegistration.h"
#include "outfit/OutfitRegistration.h"
#include "ui/MenuRegistration.h"

// The menu, the outfit shop and the level editor sit on top of every other game module; their
// registrations reach all of them.
void RegisterAllComponentTypes() {
    RegisterMenuComponents();
    RegisterOutfitComponents();
    RegisterEditorComponents();
}
