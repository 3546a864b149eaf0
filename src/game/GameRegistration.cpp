/*
 * Makes the game module's component types known to the scene system in one call, leaving the
 * user-interface types and level controllers to their own functions. The platform's types must go
 * first.
 */
#include "game/GameRegistration.h"

#include "game/CoroutineManager.h"
#include "game/FUtils.h"
#include "game/GameControllerRegistration.h"
#include "game/GameData.h"
#include "game/GameUIRegistration.h"
#include "game/KeyEventHandler.h"
#include "game/SerializedGameData.h"
#include "game/UIUtils.h"
#include "platform/PlatformRegistration.h"
#include "platform/scene/Register.h"

void RegisterGameComponents() {
    RegisterPlatformComponents();
    RegisterComponent<GameData>("GameData");
    RegisterComponent<SerializedGameData>("SerializedGameData");
    RegisterComponent<CoroutineManager>("CoroutineManager");
    // The string is the name by which FireCloseEvent can be called, besides the Escape key.
    RegisterComponent<KeyEventHandler>("KeyEventHandler")
        .Method("FireCloseEvent", &KeyEventHandler::FireCloseEvent);
    RegisterComponent<FUtils>("FUtils");
    RegisterComponent<UIUtils>("UIUtils");
    RegisterGameUIComponents();
    RegisterGameControllers();
}
