/*
 * Makes the menu's components known under string names, together with the methods that can be
 * bound to by name. The heads-up display's components are registered first.
 */
#include "ui/MenuRegistration.h"

#include "platform/scene/Register.h"
#include "ui/HudRegistration.h"
#include "ui/MenuButtonSortingGroup.h"
#include "ui/MenuCanvas.h"
#include "ui/MenuLevelButton.h"
#include "ui/MenuLevelButtonsGroup.h"

void RegisterMenuComponents() {
    RegisterHudComponents();
    // Bindings go by the strings, so a renamed C++ method should keep its string here.
    // HandleButtonClick is not in the list: a level button's click reaches it through HandleClick
    // and the grid.
    RegisterComponent<MenuCanvas>("MenuCanvas")
        .Method("ActivateParkourLevelsGroup", &MenuCanvas::ActivateParkourLevelsGroup)
        .Method("ActivateKillerLevelsGroup", &MenuCanvas::ActivateKillerLevelsGroup)
        .Method("OpenEditorScene", &MenuCanvas::OpenEditorScene)
        .Method("RestartMenu", &MenuCanvas::RestartMenu)
        .Method("OpenSettings", &MenuCanvas::OpenSettings)
        .Method("AskToQuit", &MenuCanvas::AskToQuit);
    RegisterComponent<MenuLevelButtonsGroup>("MenuLevelButtonsGroup")
        .Method("UpdateButtonStates", &MenuLevelButtonsGroup::UpdateButtonStates)
        .Method("CreateButtons", &MenuLevelButtonsGroup::CreateButtons)
        .Method("ClearExistingButtons", &MenuLevelButtonsGroup::ClearExistingButtons)
        .Method("UpdateButtonsPositions", &MenuLevelButtonsGroup::UpdateButtonsPositions);
    // No methods: it holds layout numbers and the button list, which the grid reads directly.
    RegisterComponent<MenuButtonSortingGroup>("MenuButtonSortingGroup");
    // SetState is left out; the looks bound here do not change the button's stored `state`.
    RegisterComponent<MenuLevelButton>("MenuLevelButton")
        .Method("HandleClick", &MenuLevelButton::HandleClick)
        .Method("SetLevelID", &MenuLevelButton::SetLevelID)
        .Method("SetLocked", &MenuLevelButton::SetLocked)
        .Method("SetUnlocked", &MenuLevelButton::SetUnlocked)
        .Method("SetCompleted", &MenuLevelButton::SetCompleted);
}
