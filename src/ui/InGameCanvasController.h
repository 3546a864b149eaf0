#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "combat/IPlayerWeaponDisplay.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "player/CustomButton.h"
#include "player/IPlayerHealthDisplay.h"
#include "player/InGameRotationButton.h"
#include "player/InGameStuntButton.h"
#include "player/JumpStartButton.h"
#include "player/RunStartButton.h"
#include "stickman/IUngrabButtonDisplay.h"
#include "ui/GameInfoBar.h"
#include "ui/IStuntShop.h"
#include "ui/InGameKeys.h"
#include "ui/UIHealthbar.h"

class StickmanPlayer;

// The heads-up display of a level: the start buttons before the run, the stunt, rotation
// and jump-direction buttons during it, the weapon controls, the release button, the health
// bar, the money, lives and enemy counters, the notification bar and the in-game menu. It
// follows the phases of a run through the game events and fades its groups in and out.
class InGameCanvasController : public Component,
                               public IPlayerHealthDisplay,
                               public IUngrabButtonDisplay,
                               public IPlayerWeaponDisplay {
public:
    static constexpr float restartGuardTime = 0.5f;  // scaled seconds after gameplay starts
    static constexpr float weaponLockedShowTime = 2.0f;
    static constexpr float menuNotificationTime = 3.0f;
    static constexpr const char* weaponLockedText = "Can't use\nweapon";
    static constexpr const char* weaponUnlocksText = "<size=20>Unlocks at</size>\nLevel 16";
    static constexpr int lastLevelWithUnlockNotice = 14;

    std::vector<Ref<InGameStuntButton>> inGameStuntButtons;
    // The scene's stunt shop, whose cells feed inGameStuntButtons in order.
    Ref<IStuntShop> stuntsManager;
    Ref<GameObject> afterStartGroup;
    // Also the root of a fade that is given none.
    Ref<GameObject> beforeStartGroup;
    Ref<GameObject> jumpDirectionChooseGroup;
    Ref<GameObject> playerWeaponGroup;
    Ref<CustomButton> weaponRotateLeftButton;
    Ref<CustomButton> weaponRotateRightButton;
    Ref<RunStartButton> runStartButton;
    Ref<JumpStartButton> jumpStartButton;
    Ref<GameObject> ungrabButton;
    Ref<GameObject> gameMenuRoot;
    Ref<GameInfoBar> gameInfoBar;
    Ref<GameObject> infoBarGroup;
    Ref<UIHealthbar> playerHealthbar;
    Ref<UIText> enemiesCountText;
    Ref<UIText> lifesCountKillerText;
    Ref<UIText> lifesCountParkourText;
    Ref<UIText> moneyText;
    Ref<GameObject> killerInfoBarLayoutGroup;
    Ref<GameObject> parkourInfoBarLayoutGroup;
    Ref<InGameRotationButton> leftRotationButton;
    Ref<InGameRotationButton> rightRotationButton;
    Ref<CustomButton> leftJumpDirectionButton;
    Ref<CustomButton> rightJumpDirectionButton;
    Ref<UIImage> playerWeaponUseImage;
    Ref<GameObject> playerWeaponActivationGroup;
    Ref<UIText> weaponLockedNotification;
    Ref<UIText> notificationBarText;
    Ref<GameObject> notificationBarRoot;
    // The random-coins panel; its coin roll is the IRandomCoinsReward on it.
    Ref<GameObject> randomCoinsRect;
    std::vector<Ref<UIGraphic>> fadeExceptions;

    // Scaled game seconds. The weapon was never put away yet, so its first use never waits.
    float lastPlayerWeaponUseTime = std::numeric_limits<float>::lowest();
    float gamePlayStartTime = 0.0f;
    RoutineHandle weaponLockedCoroutine = 0;
    RoutineHandle notificationBarShowCoroutine = 0;
    bool initialized = false;

    template <class V>
    void Fields(V& v) {
        v("inGameStuntButtons", inGameStuntButtons);
        v("afterStartGroup", afterStartGroup);
        v("beforeStartGroup", beforeStartGroup);
        v("jumpDirectionChooseGroup", jumpDirectionChooseGroup);
        v("playerWeaponGroup", playerWeaponGroup);
        v("weaponRotateLeftButton", weaponRotateLeftButton);
        v("weaponRotateRightButton", weaponRotateRightButton);
        v("runStartButton", runStartButton);
        v("jumpStartButton", jumpStartButton);
        v("ungrabButton", ungrabButton);
        v("gameMenuRoot", gameMenuRoot);
        v("gameInfoBar", gameInfoBar);
        v("infoBarGroup", infoBarGroup);
        v("playerHealthbar", playerHealthbar);
        v("enemiesCountText", enemiesCountText);
        v("lifesCountKillerText", lifesCountKillerText);
        v("lifesCountParkourText", lifesCountParkourText);
        v("moneyText", moneyText);
        v("killerInfoBarLayoutGroup", killerInfoBarLayoutGroup);
        v("parkourInfoBarLayoutGroup", parkourInfoBarLayoutGroup);
        v("leftRotationButton", leftRotationButton);
        v("rightRotationButton", rightRotationButton);
        v("leftJumpDirectionButton", leftJumpDirectionButton);
        v("rightJumpDirectionButton", rightJumpDirectionButton);
        v("playerWeaponUseImage", playerWeaponUseImage);
        v("playerWeaponActivationGroup", playerWeaponActivationGroup);
        v("weaponLockedNotification", weaponLockedNotification);
        v("notificationBarText", notificationBarText);
        v("notificationBarRoot", notificationBarRoot);
        v("randomCoinsRect", randomCoinsRect);
        v("fadeExceptions", fadeExceptions);
        v("stuntsManager", stuntsManager);
    }

    // The start button of the player's start type, the counters of the level's mode, the
    // game-event listeners (once) and the money.
    void Initialize();
    void UpdateMoneyText();
    // Fades `targetRoot` (beforeStartGroup when null) in over 0.2 s or out over 0.3 s,
    // leaving `exceptions` (fadeExceptions when null) alone. A root faded out ends inactive.
    void FadeAlpha(bool inOrOut, GameObject* targetRoot = nullptr,
                   const std::vector<Ref<UIGraphic>>* exceptions = nullptr);
    void SetEnemiesCount(int enemies, int totalEnemies);
    void ShowEnemiesCount(bool show);
    // Writes the counter of the level's mode; other scenes have none.
    void SetLifesCount(int current, int total);
    void SetHealthBarValue(float value) override;
    void ShowUngrabButton(bool show) override;
    void ShowPlayerWeaponActivation(bool show);
    // The weapon drawn (true) or put away: swaps the gameplay controls for the weapon's and,
    // when put away, starts its recharge.
    void ShowPlayerWeaponGroup(bool show) override;
    // Lets go of both weapon-turning buttons so neither stays held.
    void ResetWeaponRotationButtonStates() override;
    // Back to the before-start controls for a soft restart.
    void LevelReset();
    // Shows `text` for `timeDelay` scaled seconds; ignored while a notification shows.
    void ShowNotificationBar(const std::string& text, float timeDelay);
    void FadeCoinsRandomAlpha(bool show);
    // Stunt button i performs what lies in the shop's cell i ("none" for an empty cell).
    void UpdateStuntsValues();

    void OnStartMotion();
    void OnStartGameplay();

    // The spin the held rotation buttons ask for this frame: the sum of their directions.
    int RotationDirection() const;
    // The aim turn the held weapon buttons ask for: +1 right (clockwise), -1 left, 0 both or
    // none.
    int WeaponRotationDirection() const;

    // Bound to the on-screen buttons.
    void SendJumpInput();
    void HandleUngrabButtonClick();
    void ActivatePlayerWeapon();
    void DeactivatePlayerWeapon();
    // Opening the menu pauses the level; closing it (ExitMenu, or anything that hides it)
    // resumes it.
    void ActivateInGameMenu(bool activate);
    void ExitMenu();
    bool menuOpen() const { return menuPaused_; }
    // The settings over the paused level.
    void OpenSettings();
    void GotoMainMenu();
    void NextLevel();
    void RestartHard();
    // Ignored within restartGuardTime of the start of gameplay.
    void Restart();
    void SkipLevel();
    // A rewarded advertisement; watched to the end, the random-coins panel shows and rolls.
    void GetRandomCoinsReward();
    // The page of the game's other games, in the system's browser.
    void OpenStoreLink();
    void PlayerWeaponMenuClick();
    void CustomItemsMenuClick();

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The interstitial shown as the in-game menu opens or closes and before a scene change.
    virtual void RequestInterstitial();

private:
    // Fades out every shown group of `leaving`, and `arriving` in once they are gone, so two
    // sets of controls that share a corner never show one over the other. A later swap (or
    // a restart) replaces one still waiting.
    void SwapControls(std::vector<GameObject*> leaving, std::vector<GameObject*> arriving);
    Routine ArriveAfterFadeOut(std::vector<Ref<GameObject>> arriving);
    RoutineHandle swapControlsCoroutine_ = 0;

    Routine WeaponLockedRoutine();
    Routine NotificationBarRoutine(float timeDelay);
    static StickmanPlayer* Player();
    static bool StartsByRunning();
    static void ReleaseButton(CustomButton* button);
    void LetGoOfRotationButtons();

    void OpenMenu();
    void ResumeFromMenu();

    std::vector<std::uint32_t> eventIDs_;
    InGameKeys keys_;
    bool menuPaused_ = false;
};
