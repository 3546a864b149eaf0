/*
 * Runs the player's controls during a level: it swaps the start, jump-direction and in-run groups
 * as the run moves on, turns held buttons into torque, weapon rotation and jump direction, and
 * shows the menu, notices and counters. Two game events drive the swaps, and Initialize subscribes
 * to them. Fades take time, so an arriving group waits in a routine until the leaving one is out.
 * A non-zero coroutine handle means that its routine is still running. While the game is paused,
 * Update stops before it passes input on to the player.
 */
#include "ui/InGameCanvasController.h"

#include <string>

#include "combat/PlayerWeaponSystem.h"
#include "game/FadeSettings.h"
#include "game/GameAction.h"
#include "game/GameControllerBase.h"
#include "game/GameData.h"
#include "game/GameEvents.h"
#include "game/GamePause.h"
#include "game/IRandomCoinsReward.h"
#include "game/IRunZoneTrigger.h"
#include "game/UIFader.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/PointerEventData.h"
#include "player/StickmanPlayer.h"
#include "publisher/AdManager.h"
#include "publisher/ZEBBridge.h"
#include "stickman/StickmanPhysicsController.h"
#include "ui/SettingsScreen.h"

namespace {

// A null button counts as not pressed, so a scene may leave buttons out.
bool IsPressed(const CustomButton* button) {
    return button && button->customButtonState == CustomButtonState::pressed;
}

const char* RewardedResultName(RewardedResult result) {
    switch (result) {
        case RewardedResult::error:
            return "error";
        case RewardedResult::complete:
            return "complete";
        case RewardedResult::failed:
            return "failed";
        case RewardedResult::closed:
            return "closed";
    }
    // Reached only by a value outside the four names. The switch has no default, so a compiler can
    // warn when a new result is added without a case.
    return "unknown";
}

// Without a controller the answer is none, which the mode checks below treat as nothing to show.
GameType CurrentGameType() {
    GameControllerBase* gc = GameControllerBase::instance();
    return gc ? gc->GetGameType() : GameType::none;
}

}  // namespace

StickmanPlayer* InGameCanvasController::Player() {
    return StickmanPlayer::instance();
}

// False without a player, so such a scene skips the running-start controls.
bool InGameCanvasController::StartsByRunning() {
    StickmanPlayer* player = Player();
    return player && player->motionStartType == StickmanMotionStartType::run;
}

// Called by the hub at setup and again by LevelReset, so each step has to bear repeating: the
// fitting start button is shown again and the info bar is chosen again, while the events are
// registered only once.
void InGameCanvasController::Initialize() {
    if (StickmanPlayer* player = Player()) {
        if (player->motionStartType == StickmanMotionStartType::run) {
            if (runStartButton) runStartButton->gameObject()->SetActive(true);
        } else if (jumpStartButton) {
            jumpStartButton->gameObject()->SetActive(true);
            jumpStartButton->Initialize();
        }
    }
    const GameType type = CurrentGameType();
    // In these two modes exactly one of the info bars is on; other types leave both as they are.
    if (type == GameType::killer || type == GameType::parkour) {
        const bool killer = type == GameType::killer;
        if (killerInfoBarLayoutGroup) killerInfoBarLayoutGroup->SetActive(killer);
        if (parkourInfoBarLayoutGroup) parkourInfoBarLayoutGroup->SetActive(!killer);
    }
    if (!initialized) {
        GameEvents::RegisterEvent(GameEvent::on_start_motion,
                                  GameAction::Bind(this, &InGameCanvasController::OnStartMotion));
        // The id has to be read before the next registration, which would replace it as the last
        // one. OnDestroy needs both ids to unsubscribe.
        eventIDs_.push_back(GameEvents::lastEventID());
        GameEvents::RegisterEvent(GameEvent::on_start_gameplay,
                                  GameAction::Bind(this, &InGameCanvasController::OnStartGameplay));
        eventIDs_.push_back(GameEvents::lastEventID());
        initialized = true;
    }
    UpdateMoneyText();
}

void InGameCanvasController::OnDestroy() {
    // A HUD destroyed without a scene change (which empties the bus) must not stay listed.
    for (std::uint32_t id : eventIDs_) GameEvents::UnregisterEvent(id);
    eventIDs_.clear();
}

void InGameCanvasController::UpdateMoneyText() {
    if (moneyText) moneyText->setText(std::to_string(GameData::instance()->money()));
}

// A null target means the before-start group, and null exceptions mean the display's own list.
// Callers with an optional group therefore test it first, or a missing group would fade the start
// controls instead.
void InGameCanvasController::FadeAlpha(bool inOrOut, GameObject* targetRoot,
                                       const std::vector<Ref<UIGraphic>>* exceptions) {
    UIFader::instance()->Fade(FadeSettings::Screen(targetRoot ? targetRoot : beforeStartGroup.get(),
                                                   inOrOut, UIFader::StandardFadeTime(inOrOut),
                                                   exceptions ? *exceptions : fadeExceptions));
}

void InGameCanvasController::UpdateStuntsValues() {
    if (!stuntsManager) return;
    const std::vector<std::string> cells = stuntsManager->CellStunts();
    // Matched by index up to the shorter list: with four buttons and three cells, the fourth
    // button keeps its old stunt.
    for (std::size_t i = 0; i < inGameStuntButtons.size() && i < cells.size(); ++i)
        if (inGameStuntButtons[i]) inGameStuntButtons[i]->currentStunt = cells[i];
}

void InGameCanvasController::SetEnemiesCount(int enemies, int totalEnemies) {
    if (enemiesCountText)
        enemiesCountText->setText(std::to_string(enemies) + "/" + std::to_string(totalEnemies));
}

void InGameCanvasController::ShowEnemiesCount(bool show) {
    if (enemiesCountText) enemiesCountText->gameObject()->SetActive(show);
}

// The text reads as current over total, such as "2/3", and goes only to the counter of the mode
// being played.
void InGameCanvasController::SetLifesCount(int current, int total) {
    const std::string text = std::to_string(current) + "/" + std::to_string(total);
    switch (CurrentGameType()) {
        case GameType::parkour:
            if (lifesCountParkourText) lifesCountParkourText->setText(text);
            break;
        case GameType::killer:
            if (lifesCountKillerText) lifesCountKillerText->setText(text);
            break;
        default:
            break;
    }
}

void InGameCanvasController::SetHealthBarValue(float value) {
    if (playerHealthbar) playerHealthbar->SetValue(value);
}

void InGameCanvasController::ShowUngrabButton(bool show) {
    if (ungrabButton) FadeAlpha(show, ungrabButton.get());
}

void InGameCanvasController::ShowPlayerWeaponActivation(bool show) {
    if (playerWeaponActivationGroup) playerWeaponActivationGroup->SetActive(show);
}

void InGameCanvasController::ShowPlayerWeaponGroup(bool show) {
    // The rotation buttons fade out with their group and may miss the finger's release, so
    // they are let go here or the figure would keep spinning while the weapon aims.
    LetGoOfRotationButtons();
    if (afterStartGroup) FadeAlpha(!show, afterStartGroup.get());
    if (playerWeaponGroup) FadeAlpha(show, playerWeaponGroup.get());
    // The weapon's delay counts from here, when its group closes. ActivatePlayerWeapon and the
    // fill image in Update both measure from this time.
    if (!show) lastPlayerWeaponUseTime = Time::time();
}

void InGameCanvasController::LetGoOfRotationButtons() {
    for (InGameRotationButton* button : {leftRotationButton.get(), rightRotationButton.get()}) {
        if (!button) continue;
        button->customButtonState = CustomButtonState::none;
        // RotationDirection reads this flag, so clearing the button state alone would leave the
        // figure turning.
        button->isPressed = false;
    }
}

// Acts out a pointer leaving and lifting, so the button goes through its own release handlers
// instead of having its fields overwritten.
void InGameCanvasController::ReleaseButton(CustomButton* button) {
    if (!button) return;
    PointerEventData data;
    button->OnPointerExit(data);
    button->OnPointerUp(data);
}

void InGameCanvasController::ResetWeaponRotationButtonStates() {
    ReleaseButton(weaponRotateRightButton.get());
    ReleaseButton(weaponRotateLeftButton.get());
}

void InGameCanvasController::LevelReset() {
    keys_.Release();
    // A restart during the run-up's aim: the aim belongs to the run that was given up.
    std::vector<GameObject*> arriving{beforeStartGroup.get()};
    if (StartsByRunning() && runStartButton) arriving.push_back(runStartButton->gameObject());
    // Also cancels an arrival still waiting from the old attempt, which could otherwise bring the
    // in-run buttons up over the start controls.
    SwapControls({afterStartGroup.get(), jumpDirectionChooseGroup.get()}, arriving);
    Initialize();
    if (jumpStartButton) jumpStartButton->LevelReset();
    if (runStartButton) runStartButton->LevelReset();
    // A direction still held when the run was given up would otherwise count in the next one.
    ReleaseButton(leftJumpDirectionButton.get());
    ReleaseButton(rightJumpDirectionButton.get());
    if (gameInfoBar) gameInfoBar->PlayLifesReductionAnimation();
}

void InGameCanvasController::ShowNotificationBar(const std::string& text, float timeDelay) {
    // One notice at a time: a call made while another is up is dropped, not queued, and the text
    // on show stays.
    if (notificationBarShowCoroutine != 0) return;
    if (notificationBarText) notificationBarText->setText(text);
    if (notificationBarRoot) FadeAlpha(true, notificationBarRoot.get());
    notificationBarShowCoroutine = StartRoutine(NotificationBarRoutine(timeDelay));
}

// The delay includes the fade-in, and the handle is cleared only after the fade-out. With a delay
// of 2 s, new notices are refused for 2 s plus the fade-out time.
Routine InGameCanvasController::NotificationBarRoutine(float timeDelay) {
    co_await WaitSeconds(timeDelay);
    if (notificationBarRoot) FadeAlpha(false, notificationBarRoot.get());
    co_await WaitSeconds(UIFader::standartFadeOutTime);
    notificationBarShowCoroutine = 0;
}

// A running start goes on to the jump-direction group. With other starts the start controls just
// leave, and nothing takes their place until gameplay begins.
void InGameCanvasController::OnStartMotion() {
    // The start button has done its work once let go: its ring goes with the rest of the
    // start, not with the take-off that may come seconds later.
    std::vector<GameObject*> leaving{beforeStartGroup.get()};
    if (StartsByRunning() && runStartButton) leaving.push_back(runStartButton->gameObject());
    std::vector<GameObject*> arriving;
    if (StartsByRunning()) arriving.push_back(jumpDirectionChooseGroup.get());
    SwapControls(leaving, arriving);
}

void InGameCanvasController::OnStartGameplay() {
    // Restart measures its guard time from this moment.
    gamePlayStartTime = Time::time();
    std::vector<GameObject*> leaving{jumpDirectionChooseGroup.get()};
    // The button may have left with the start of motion already. Listing it again does no harm,
    // since SwapControls skips a leaving group that is inactive.
    if (StartsByRunning() && runStartButton) leaving.push_back(runStartButton->gameObject());
    SwapControls(leaving, {afterStartGroup.get()});
}

// Fades out the leaving groups that are active, then brings in the arriving ones. If none was
// active there is nothing to wait for and the arriving ones come at once; otherwise they wait for
// the fade-out time. Null entries are skipped in both lists.
void InGameCanvasController::SwapControls(std::vector<GameObject*> leaving,
                                          std::vector<GameObject*> arriving) {
    // A waiting arrival belongs to a stage that has passed. If gameplay starts 0.1 s after motion,
    // the jump-direction group must not come in after the in-run controls.
    if (swapControlsCoroutine_ != 0) StopRoutine(swapControlsCoroutine_);
    swapControlsCoroutine_ = 0;
    bool anyLeft = false;
    for (GameObject* group : leaving) {
        if (!group || !group->activeSelf()) continue;
        FadeAlpha(false, group);
        anyLeft = true;
    }
    // Kept as Ref across the wait, so that a group destroyed meanwhile reads as null and is
    // skipped.
    std::vector<Ref<GameObject>> toShow;
    for (GameObject* group : arriving)
        if (group) toShow.emplace_back(group);
    if (!anyLeft) {
        for (const Ref<GameObject>& group : toShow) FadeAlpha(true, group.get());
        return;
    }
    const RoutineHandle handle = StartRoutine(ArriveAfterFadeOut(std::move(toShow)));
    swapControlsCoroutine_ = handle;
}

Routine InGameCanvasController::ArriveAfterFadeOut(std::vector<Ref<GameObject>> arriving) {
    co_await WaitSeconds(UIFader::standartFadeOutTime);
    // The wait is over, so a later swap must not try to stop this routine.
    swapControlsCoroutine_ = 0;
    for (const Ref<GameObject>& group : arriving)
        if (group) FadeAlpha(true, group.get());
}

// Keys and buttons are added up without a limit: equal and opposite inputs cancel to 0, while a
// key and a button for the same side both count.
int InGameCanvasController::RotationDirection() const {
    int direction = InGameKeys::RotationDirection();
    if (leftRotationButton && leftRotationButton->isPressed)
        direction += leftRotationButton->direction;
    if (rightRotationButton && rightRotationButton->isPressed)
        direction += rightRotationButton->direction;
    return direction;
}

// Gives 1 for right alone, -1 for left alone, and 0 for both or neither.
int InGameCanvasController::WeaponRotationDirection() const {
    return (IsPressed(weaponRotateRightButton.get()) ? 1 : 0) -
           (IsPressed(weaponRotateLeftButton.get()) ? 1 : 0);
}

// The menu's own upkeep comes before the pause check, or a pause begun by the menu could not be
// ended here. What follows the check feeds a level that is running.
void InGameCanvasController::Update() {
    // Whatever hid the menu (a button that deactivates it, the display going away) ends
    // the pause it started.
    if (menuPaused_ && !(gameMenuRoot && gameMenuRoot->activeSelf())) ResumeFromMenu();
    // A window left for another one pauses the level under its menu.
    if (Input::focusLost()) {
        // A key let go in another window may not be reported here, so held keys are dropped at
        // once.
        keys_.Release();
        // Skipped when the menu already holds the pause, so that one menu does not pause twice.
        if (!menuPaused_) OpenMenu();
    }
    // Stands before the pause check, so the key handler also gets its turn while the game is
    // paused.
    keys_.Update(*this);
    if (GamePause::paused()) return;

    StickmanPlayer* player = Player();

    const int direction = RotationDirection();
    if (direction != 0 && player) player->ApplyPhysicsTorque(direction);

    // Written each frame, 0 included, so the weapon stops turning once its buttons are let go.
    // Weapon systems of another type are passed over.
    if (player)
        if (auto* weapons = dynamic_cast<PlayerWeaponSystem*>(player->playerWeaponSystem.get()))
            weapons->rotationDirection = WeaponRotationDirection();

    const int right = IsPressed(rightJumpDirectionButton.get()) ? 1 : 0;
    const int left = IsPressed(leftJumpDirectionButton.get()) ? 1 : 0;
    // Right alone sends 1 and left alone -1; with both or neither held, nothing is sent.
    if (right != left) {
        if (GameControllerBase* gc = GameControllerBase::instance())
            if (IRunZoneTrigger* zone = gc->runZoneTrigger())
                zone->GetJumpDirectionRotation(right - left);
    }

    // Fills the image as the delay runs off. With a last use at 10 s and a delay of 4 s, the fill
    // at 11 s is 1 / 4 = 0.25. The test for a delay above 0 also keeps the division away from
    // zero.
    if (player && playerWeaponUseImage && player->playerWeaponUseDelay > 0) {
        const float now = Time::time();
        const float delay = player->playerWeaponUseDelay;
        if (now <= lastPlayerWeaponUseTime + delay)
            playerWeaponUseImage->setFillAmount((now - lastPlayerWeaponUseTime) / delay);
    }
}

void InGameCanvasController::OnDisable() {
    // A deactivated display gets no more updates, so the check in Update could not end this pause
    // and the game would stay stopped.
    if (menuPaused_) ResumeFromMenu();
    // The notices' routines end with this object's deactivation (the whole display fades
    // out at the end of a level); their handles must not keep later notices out.
    if (weaponLockedCoroutine != 0 && weaponLockedNotification)
        weaponLockedNotification->gameObject()->SetActive(false);
    if (notificationBarShowCoroutine != 0 && notificationBarRoot)
        notificationBarRoot->SetActive(false);
    weaponLockedCoroutine = 0;
    notificationBarShowCoroutine = 0;
}

void InGameCanvasController::SendJumpInput() {
    if (GameControllerBase* gc = GameControllerBase::instance())
        if (IRunZoneTrigger* zone = gc->runZoneTrigger()) zone->GetJumpInput();
}

void InGameCanvasController::HandleUngrabButtonClick() {
    if (StickmanPlayer* player = Player())
        if (StickmanPhysicsController* controller = player->physicsController())
            controller->Ungrab(false);
}

// With the weapon allowed, it is activated once the delay since the last use has passed. Otherwise
// a notice is shown and the weapon stays as it is.
void InGameCanvasController::ActivatePlayerWeapon() {
    GameControllerBase* gc = GameControllerBase::instance();
    if (!gc) return;
    if (gc->canUseWeapon) {
        StickmanPlayer* player = Player();
        // The end of the delay itself is still too early: after a use at 10 s with a delay of 4 s,
        // a click at 14 s is refused and one just after it goes through.
        if (!player || Time::time() <= lastPlayerWeaponUseTime + player->playerWeaponUseDelay)
            return;
        if (auto* weapons = dynamic_cast<PlayerWeaponSystem*>(player->playerWeaponSystem.get()))
            weapons->ActivatePlayerWeapon1();
        return;
    }
    if (weaponLockedCoroutine != 0) return;
    // Levels up to and including lastLevelWithUnlockNotice get weaponUnlocksText, later ones
    // weaponLockedText. With a limit of 5, level 5 gets the first and level 6 the second.
    if (weaponLockedNotification)
        weaponLockedNotification->setText(
            gc->levelID > lastLevelWithUnlockNotice ? weaponLockedText : weaponUnlocksText);
    weaponLockedCoroutine = StartRoutine(WeaponLockedRoutine());
}

// The handle is cleared as the fade-out begins, not after it as for the notification bar, so a
// click during the fade can bring the notice back.
Routine InGameCanvasController::WeaponLockedRoutine() {
    GameObject* notice =
        weaponLockedNotification ? weaponLockedNotification->gameObject() : nullptr;
    if (notice) FadeAlpha(true, notice);
    co_await WaitSeconds(weaponLockedShowTime);
    // Asked for again through the Ref, because the notice may be destroyed during the wait and the
    // plain pointer from before would not show that.
    if (weaponLockedNotification) FadeAlpha(false, weaponLockedNotification->gameObject());
    weaponLockedCoroutine = 0;
}

void InGameCanvasController::DeactivatePlayerWeapon() {
    if (StickmanPlayer* player = Player())
        if (player->playerWeaponSystem) player->playerWeaponSystem->DeactivatePlayerWeapon();
}

void InGameCanvasController::RequestInterstitial() {
    ZEBBridge::instance()->ShowInterstitial();
}

// With false it only requests the interstitial; closing the menu and ending the pause is
// ExitMenu's work.
void InGameCanvasController::ActivateInGameMenu(bool activate) {
    RequestInterstitial();
    if (activate) OpenMenu();
}

void InGameCanvasController::OpenMenu() {
    // Without a menu there is nothing on screen from which the player could end the pause, so none
    // is started.
    if (!gameMenuRoot) return;
    // The spin buttons under the menu would otherwise stay held through it.
    LetGoOfRotationButtons();
    FadeAlpha(true, gameMenuRoot.get());
    // Marks the pause as the menu's own, so that Update and OnDisable know there is one to end.
    menuPaused_ = true;
    GamePause::Pause();
}

void InGameCanvasController::ResumeFromMenu() {
    menuPaused_ = false;
    GamePause::Resume();
}

void InGameCanvasController::ExitMenu() {
    RequestInterstitial();
    if (gameMenuRoot) FadeAlpha(false, gameMenuRoot.get());
    // Resumes at once instead of after the fade. The cleared flag also keeps Update from resuming
    // a second time when the menu has gone.
    ResumeFromMenu();
}

void InGameCanvasController::OpenSettings() {
    if (SettingsScreen* settings = SettingsScreen::instance()) settings->Open();
}

void InGameCanvasController::GotoMainMenu() {
    RequestInterstitial();
    if (GameControllerBase* gc = GameControllerBase::instance()) gc->GotoMainMenu();
}

void InGameCanvasController::NextLevel() {
    RequestInterstitial();
    if (GameControllerBase* gc = GameControllerBase::instance()) gc->NextLevel();
}

void InGameCanvasController::RestartHard() {
    RequestInterstitial();
    if (GameControllerBase* gc = GameControllerBase::instance()) gc->RestartLevelHard();
}

void InGameCanvasController::Restart() {
    // Dropped before the interstitial is requested, so a click that comes too soon after the start
    // of gameplay neither restarts the level nor asks for an ad.
    if (Time::time() - gamePlayStartTime <= restartGuardTime) return;
    RequestInterstitial();
    if (GameControllerBase* gc = GameControllerBase::instance()) gc->RestartLevel();
}

// Asks for no interstitial, unlike the four level changes above.
void InGameCanvasController::SkipLevel() {
    if (GameControllerBase* gc = GameControllerBase::instance()) gc->SkipLevel();
}

void InGameCanvasController::FadeCoinsRandomAlpha(bool show) {
    if (randomCoinsRect) FadeAlpha(show, randomCoinsRect.get());
}

void InGameCanvasController::GetRandomCoinsReward() {
    // The result arrives through a callback, perhaps after this display has been destroyed. The
    // Ref then reads as null, where a captured this would dangle.
    Ref<InGameCanvasController> self(this);
    AdManager::instance().ShowRewarded(
        {ZEBBridge::instance()->config().coinsRewardPlacement, [self](RewardedResult result) {
             if (!self) return;
             if (result != RewardedResult::complete) {
                 // A card closed before its end pays nothing; the log says why no roll came.
                 Log::Info(std::string("Coins reward not given: ") + RewardedResultName(result));
                 return;
             }
             self->FadeCoinsRandomAlpha(true);
             if (!self->randomCoinsRect) return;
             if (auto* coins = self->randomCoinsRect->GetComponent<IRandomCoinsReward>())
                 coins->GetCoinsValue();
         }});
}

void InGameCanvasController::OpenStoreLink() {
    ZEBBridge::instance()->OpenStoreLink();
}

// Shares the bar with the notice below, so a click on one while the other is still showing changes
// nothing.
void InGameCanvasController::PlayerWeaponMenuClick() {
    ShowNotificationBar(
        "\"Player weapons\" system still WorkInProgress,\n it will be released beta v0.2.",
        menuNotificationTime);
}

void InGameCanvasController::CustomItemsMenuClick() {
    ShowNotificationBar(
        "\"Custom items\" system still WorkInProgress,\n it will be released beta v0.4.",
        menuNotificationTime);
}
