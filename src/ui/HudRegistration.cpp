/*
 * Makes the component types of the display known by name, together with the methods that buttons
 * bind by name. Each entry pairs a string with a class, and each chained Method call pairs a
 * string with a member pointer. The combat and publisher types are registered first, then the
 * display's own.
 */
#include "ui/HudRegistration.h"

#include "combat/CombatRegistration.h"
#include "platform/scene/Register.h"
#include "publisher/PublisherRegistration.h"
#include "ui/CanvasManager.h"
#include "ui/DialogWindow.h"
#include "ui/GameInfoBar.h"
#include "ui/GameResultCanvas.h"
#include "ui/InGameCanvasController.h"
#include "ui/SettingsScreen.h"
#include "ui/UIHealthbar.h"

// The strings are what a binding refers to, not the C++ names. A method renamed in its class needs
// only its pointer changed here; changing the string as well would break the bindings that use it.
void RegisterHudComponents() {
    RegisterCombatComponents();
    RegisterPublisherComponents();
    using ICC = InGameCanvasController;
    RegisterComponent<UIHealthbar>("UIHealthbar")
        .Method("SetValue", &UIHealthbar::SetValue)
        .Method("SetValueHard", &UIHealthbar::SetValueHard);
    RegisterComponent<GameInfoBar>("GameInfoBar")
        .Method("SetLevelInfo", &GameInfoBar::SetLevelInfo)
        .Method("PlayLifesReductionAnimation", &GameInfoBar::PlayLifesReductionAnimation);
    // Has no methods to bind: the hub calls ShowGameResult directly, and the panel's keys are read
    // in its Update.
    RegisterComponent<GameResultCanvas>("GameResultCanvas");
    // HideWindow is the one method bound by name, because the question's own buttons get their
    // listeners in code each time the window is shown.
    RegisterComponent<DialogWindow>("DialogWindow").Method("HideWindow", &DialogWindow::HideWindow);
    // The alias only shortens the pointers; the registered name is the full one. SetEnemiesCount,
    // SetLifesCount and ShowNotificationBar are not listed and are reached by direct calls.
    RegisterComponent<ICC>("InGameCanvasController")
        .Method("UpdateMoneyText", &ICC::UpdateMoneyText)
        .Method("ShowEnemiesCount", &ICC::ShowEnemiesCount)
        .Method("ShowUngrabButton", &ICC::ShowUngrabButton)
        .Method("ShowPlayerWeaponActivation", &ICC::ShowPlayerWeaponActivation)
        .Method("ResetWeaponRotationButtonStates", &ICC::ResetWeaponRotationButtonStates)
        .Method("LevelReset", &ICC::LevelReset)
        .Method("SendJumpInput", &ICC::SendJumpInput)
        .Method("HandleUngrabButtonClick", &ICC::HandleUngrabButtonClick)
        .Method("ActivatePlayerWeapon", &ICC::ActivatePlayerWeapon)
        .Method("DeactivatePlayerWeapon", &ICC::DeactivatePlayerWeapon)
        .Method("ActivateInGameMenu", &ICC::ActivateInGameMenu)
        .Method("ExitMenu", &ICC::ExitMenu)
        .Method("GotoMainMenu", &ICC::GotoMainMenu)
        .Method("NextLevel", &ICC::NextLevel)
        .Method("RestartHard", &ICC::RestartHard)
        .Method("Restart", &ICC::Restart)
        .Method("SkipLevel", &ICC::SkipLevel)
        .Method("GetRandomCoinsReward", &ICC::GetRandomCoinsReward)
        .Method("OpenStoreLink", &ICC::OpenStoreLink)
        .Method("FadeCoinsRandomAlpha", &ICC::FadeCoinsRandomAlpha)
        .Method("PlayerWeaponMenuClick", &ICC::PlayerWeaponMenuClick)
        .Method("CustomItemsMenuClick", &ICC::CustomItemsMenuClick)
        .Method("UpdateStuntsValues", &ICC::UpdateStuntsValues)
        .Method("OpenSettings", &ICC::OpenSettings);
    // The Activate methods take a bool, so the same method serves a button that opens a screen and
    // one that closes it. OpenOutfitScreen takes nothing and only opens.
    RegisterComponent<CanvasManager>("CanvasManager")
        .Method("ActivateInGameCanvas", &CanvasManager::ActivateInGameCanvas)
        .Method("ActivateStuntShopManager", &CanvasManager::ActivateStuntShopManager)
        .Method("ActivateOutfitCanvasManager", &CanvasManager::ActivateOutfitCanvasManager)
        .Method("ActivateSkinCanvasManager", &CanvasManager::ActivateSkinCanvasManager)
        .Method("ActivateAbilitiesCanvas", &CanvasManager::ActivateAbilitiesCanvas)
        .Method("OpenOutfitScreen", &CanvasManager::OpenOutfitScreen);
    // The display's OpenSettings opens this screen, and the result screen ignores its keys while
    // it shows.
    RegisterComponent<SettingsScreen>("SettingsScreen")
        .Method("Open", &SettingsScreen::Open)
        .Method("Close", &SettingsScreen::Close)
        .Method("ChangeMusicVolume", &SettingsScreen::ChangeMusicVolume)
        .Method("ChangeEffectsVolume", &SettingsScreen::ChangeEffectsVolume)
        .Method("ToggleFullscreen", &SettingsScreen::ToggleFullscreen)
        .Method("ToggleFrameRate", &SettingsScreen::ToggleFrameRate)
        .Method("AskToResetProgress", &SettingsScreen::AskToResetProgress)
        .Method("AskToQuit", &SettingsScreen::AskToQuit)
        .Method("AnswerYes", &SettingsScreen::AnswerYes)
        .Method("AnswerNo", &SettingsScreen::AnswerNo);
}
