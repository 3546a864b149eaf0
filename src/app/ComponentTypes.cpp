#include "app/ComponentTypes.h"

#include "editor/EditorRegistration.h"

// The level editor sits on top of every other game module; its registration reaches all of
// them.
void RegisterAllComponentTypes() {
    RegisterEditorComponents();
}
