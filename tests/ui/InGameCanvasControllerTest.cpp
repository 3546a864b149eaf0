/*
 * Plays the in-game HUD through the phases of a level and checks which groups, texts and counters
 * it shows. A test builds a level, which also provides the HUD and its hub, then triggers game
 * events, presses buttons or calls the hub, and lets frames or seconds pass before looking. Much
 * of what is checked depends on time: fades, notices and the delay before a restart is accepted,
 * so the lengths of the waits are part of each test. Objects the level has to find, such as a
 * player with a running start or a run zone, are created before the level.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HudFixture.h"
#include "game/GameData.h"
#include "game/GameEvents.h"
#include "game/IRunZoneTrigger.h"
#include "platform/time/Time.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UIGraphic.h"
#include "player/StickmanPlayer.h"

namespace {

// A run zone that records what the HUD asks of it.
class RecordingRunZone : public Component, public IRunZoneTrigger {
public:
    void LevelReset() override {}
    void GetJumpInput() override { ++jumpInputs; }
    // Each call is kept in order, so a test can check both the direction and how many times it was
    // sent.
    void GetJumpDirectionRotation(int direction) override { rotations.push_back(direction); }
    int jumpInputs = 0;
    std::vector<int> rotations;
};

// The pointer enters before it goes down, and leaves after it comes up in Release, the order in
// which a real pointer reaches a button.
void Press(CustomButton& button) {
    PointerEventData data;
    button.OnPointerEnter(data);
    button.OnPointerDown(data);
}

void Release(CustomButton& button) {
    PointerEventData data;
    button.OnPointerUp(data);
    button.OnPointerExit(data);
}

using InGameCanvasControllerTest = HudTest;

TEST_F(InGameCanvasControllerTest, GroupsFollowThePhasesOfAStandingJump) {
    MakeLevel<ParkourGC>();
    ASSERT_NE(hud, nullptr);
    Step(1);

    GameEvents::TriggerEvent(GameEvent::on_start_motion);
    FinishFades();
    EXPECT_FALSE(hud->beforeStartGroup->activeSelf());
    EXPECT_FALSE(hud->afterStartGroup->activeSelf());
    EXPECT_FALSE(hud->jumpDirectionChooseGroup->activeSelf()) << "only a running start aims";

    // Read before the event, with no frame stepped in between, so the recorded start time must be
    // this very value.
    const float started = Time::time();
    GameEvents::TriggerEvent(GameEvent::on_start_gameplay);
    EXPECT_FLOAT_EQ(hud->gamePlayStartTime, started);
    FinishFades();
    EXPECT_TRUE(hud->afterStartGroup->activeSelf());
    EXPECT_FALSE(hud->beforeStartGroup->activeSelf());

    hub->LevelReset();
    FinishFades();
    EXPECT_TRUE(hud->beforeStartGroup->activeSelf());
    EXPECT_FALSE(hud->afterStartGroup->activeSelf());

    // The listeners are registered once however often Initialize runs.
    GameEvents::TriggerEvent(GameEvent::on_start_motion);
    // The start group must hide again here, which shows that the listeners are still registered
    // after the reset.
    FinishFades();
    EXPECT_FALSE(hud->beforeStartGroup->activeSelf());
}

TEST_F(InGameCanvasControllerTest, RunningStartShowsTheRunButtonAndTheJumpDirection) {
    StickmanPlayer* player = GameObject::Create("Player")->AddComponent<StickmanPlayer>();
    // Set before the level is built, because the HUD picks the run or the jump button by the
    // player's start type.
    player->motionStartType = StickmanMotionStartType::run;
    MakeLevel<ParkourGC>();
    ASSERT_NE(hud, nullptr);
    Step(1);
    GameObject* runButton = hud->runStartButton->gameObject();
    EXPECT_TRUE(runButton->activeSelf());
    EXPECT_FALSE(hud->jumpStartButton->gameObject()->activeSelf());

    GameEvents::TriggerEvent(GameEvent::on_start_motion);
    FinishFades();
    EXPECT_TRUE(hud->jumpDirectionChooseGroup->activeSelf());
    EXPECT_FALSE(runButton->activeSelf()) << "let go, the run button and its charge go";

    GameEvents::TriggerEvent(GameEvent::on_start_gameplay);
    // The aim buttons and the rotation buttons share the lower corners: the rotation buttons
    // come once the aim has faded away, never over it.
    Step(3);
    EXPECT_TRUE(hud->jumpDirectionChooseGroup->activeSelf()) << "still fading out";
    EXPECT_FALSE(hud->afterStartGroup->activeSelf());
    FinishFades();
    EXPECT_FALSE(runButton->activeSelf());
    EXPECT_FALSE(hud->jumpDirectionChooseGroup->activeSelf());
    EXPECT_TRUE(hud->afterStartGroup->activeSelf());

    // Never released by the test, so the reset alone has to clear the press.
    Press(*hud->leftJumpDirectionButton);
    hub->LevelReset();
    Step(3);
    EXPECT_TRUE(hud->afterStartGroup->activeSelf()) << "the rotation buttons fade out first";
    // Alpha is checked instead of activeSelf, since a button can be active and still be fully
    // transparent.
    EXPECT_LT(runButton->GetComponent<UIGraphic>()->color().a, 0.01f)
        << "the run button shows only once they are gone";
    FinishFades();
    EXPECT_TRUE(runButton->activeSelf());
    EXPECT_FALSE(hud->afterStartGroup->activeSelf());
    EXPECT_NE(hud->leftJumpDirectionButton->customButtonState, CustomButtonState::pressed)
        << "a restart lets go of the jump-direction buttons";
    EXPECT_EQ(hud->leftJumpDirectionButton->customButtonPressureState,
              CustomButtonPressureState::released);
}

TEST_F(InGameCanvasControllerTest, RestartDuringTheAimHidesTheJumpDirection) {
    StickmanPlayer* player = GameObject::Create("Player")->AddComponent<StickmanPlayer>();
    player->motionStartType = StickmanMotionStartType::run;
    MakeLevel<ParkourGC>();
    ASSERT_NE(hud, nullptr);
    Step(1);
    GameEvents::TriggerEvent(GameEvent::on_start_motion);
    FinishFades();
    // Makes sure the aim is really showing, otherwise the check after the reset would pass without
    // anything having been hidden.
    ASSERT_TRUE(hud->jumpDirectionChooseGroup->activeSelf());

    hub->LevelReset();
    FinishFades();
    EXPECT_FALSE(hud->jumpDirectionChooseGroup->activeSelf()) << "the aim went with the run";
    EXPECT_TRUE(hud->beforeStartGroup->activeSelf());
    EXPECT_TRUE(hud->runStartButton->gameObject()->activeSelf());

    // The next run aims again.
    GameEvents::TriggerEvent(GameEvent::on_start_motion);
    FinishFades();
    EXPECT_TRUE(hud->jumpDirectionChooseGroup->activeSelf());
}

TEST_F(InGameCanvasControllerTest, JumpStartButtonShownForAStandingJump) {
    GameObject::Create("Player")->AddComponent<StickmanPlayer>();
    MakeLevel<ParkourGC>();
    ASSERT_NE(hud, nullptr);
    // No frame is stepped after MakeLevel, so the right button must already be chosen once the
    // level is built.
    EXPECT_TRUE(hud->jumpStartButton->gameObject()->activeSelf());
    EXPECT_FALSE(hud->runStartButton->gameObject()->activeSelf());
}

TEST_F(InGameCanvasControllerTest, RotationButtonsOfOppositeDirectionsCancel) {
    MakeLevel<ParkourGC>();
    ASSERT_NE(hud, nullptr);
    InGameRotationButton& left = *hud->leftRotationButton;
    InGameRotationButton& right = *hud->rightRotationButton;
    // The expected sums in the table rest on these two directions.
    ASSERT_EQ(left.direction, -1);
    ASSERT_EQ(right.direction, 1);
    struct Case {
        bool left, right;
        int expected;
    };
    // The rows run on without a reset between them, so each sets both buttons itself. The first
    // releases buttons that were never pressed, and the last presses right a second time while it
    // is still held from the row before; neither may upset the sum.
    for (Case c : {Case{false, false, 0}, Case{true, false, -1}, Case{false, true, 1},
                   Case{true, true, 0}}) {
        if (c.left)
            Press(left);
        else
            Release(left);
        if (c.right)
            Press(right);
        else
            Release(right);
        EXPECT_EQ(hud->RotationDirection(), c.expected) << c.left << " " << c.right;
    }

    // Drawing the weapon lets go of both, so a held button cannot keep the figure spinning.
    Press(left);
    hud->ShowPlayerWeaponGroup(true);
    EXPECT_EQ(hud->RotationDirection(), 0);
    EXPECT_EQ(left.customButtonState, CustomButtonState::none);
}

TEST_F(InGameCanvasControllerTest, JumpDirectionButtonsTiltOnlyWhenOneIsHeld) {
    RecordingRunZone* zone = GameObject::Create("RunZone")->AddComponent<RecordingRunZone>();
    MakeLevel<ParkourGC>();
    ASSERT_NE(hud, nullptr);
    CustomButton& left = *hud->leftJumpDirectionButton;
    CustomButton& right = *hud->rightJumpDirectionButton;
    struct Case {
        bool left, right;
        std::vector<int> expected;
    };
    // A held direction is sent once per frame, so two frames give two entries. With none or both
    // held, nothing is sent at all, not even a 0.
    const Case cases[] = {
        {false, false, {}}, {true, true, {}}, {false, true, {1, 1}}, {true, false, {-1, -1}}};
    for (const Case& c : cases) {
        if (c.left)
            Press(left);
        else
            Release(left);
        if (c.right)
            Press(right);
        else
            Release(right);
        // Drops what earlier rows recorded, so that the comparison covers exactly the two frames
        // that follow.
        zone->rotations.clear();
        Step(2);
        EXPECT_EQ(zone->rotations, c.expected) << c.left << " " << c.right;
    }

    // The jump goes straight to the zone, without waiting for a frame.
    hud->SendJumpInput();
    EXPECT_EQ(zone->jumpInputs, 1);
}

TEST_F(InGameCanvasControllerTest, WeaponLockedNoticeByLevelShownForTwoSeconds) {
    struct Case {
        int levelID;
        const char* text;
    };
    // The text changes at level ID 15: 10 and 14 lie below it and name the level that unlocks the
    // weapon, while 15 itself gets the plain refusal.
    for (Case c :
         {Case{10, "<size=20>Unlocks at</size>\nLevel 16"},
          Case{14, "<size=20>Unlocks at</size>\nLevel 16"}, Case{15, "Can't use\nweapon"}}) {
        SCOPED_TRACE(c.levelID);
        KillerGC* gc = MakeLevel<KillerGC>();
        ASSERT_NE(hud, nullptr);
        gc->canUseWeapon = false;
        gc->levelID = c.levelID;
        GameObject* notice = hud->weaponLockedNotification->gameObject();
        // Switched on by hand, because this test triggers no gameplay start that would show the
        // group.
        hud->afterStartGroup->SetActive(true);

        hud->ActivatePlayerWeapon();
        EXPECT_EQ(hud->weaponLockedNotification->text(), c.text);
        RunFor(1.8);
        EXPECT_TRUE(notice->activeSelf());
        // A second press while the notice shows changes nothing.
        gc->levelID = c.levelID < 15 ? 20 : 0;
        hud->ActivatePlayerWeapon();
        EXPECT_EQ(hud->weaponLockedNotification->text(), c.text);
        // This makes 1.8 + 0.6 = 2.4 s since the first press, enough for the 2 s and the fade. Had
        // the second press started the time again, the notice would still be showing.
        RunFor(0.6);
        EXPECT_FALSE(notice->activeSelf()) << "faded out after 2 s";
        EXPECT_EQ(hud->weaponLockedCoroutine, 0u);
        // Level and HUD are removed at once, so that the next row's MakeLevel starts from nothing.
        DestroyImmediate(gc->gameObject());
        DestroyImmediate(hudRoot);
    }
}

TEST_F(InGameCanvasControllerTest, NotificationBarDropsASecondRequestWhileShowing) {
    MakeLevel<ParkourGC>();
    ASSERT_NE(hud, nullptr);
    const std::string weapons =
        "\"Player weapons\" system still WorkInProgress,\n it will be released beta v0.2.";
    const std::string items =
        "\"Custom items\" system still WorkInProgress,\n it will be released beta v0.4.";
    hud->PlayerWeaponMenuClick();
    RunFor(1.0);
    // The request comes 1 s into the first notice. It must neither replace the text nor be queued,
    // and must not lengthen the notice: 1.0 + 2.5 = 3.5 s is just past the 3.3 s of one showing,
    // but short of the 4.3 s a restarted one would need.
    hud->CustomItemsMenuClick();
    EXPECT_EQ(hud->notificationBarText->text(), weapons);
    EXPECT_TRUE(hud->notificationBarRoot->activeSelf());
    RunFor(2.5);  // 3 s shown, then 0.3 s of fading out
    EXPECT_FALSE(hud->notificationBarRoot->activeSelf());
    hud->CustomItemsMenuClick();
    EXPECT_EQ(hud->notificationBarText->text(), items);
}

TEST_F(InGameCanvasControllerTest, NoticeCutShortByHidingTheDisplayDoesNotBlockTheNextOne) {
    MakeLevel<ParkourGC>();
    ASSERT_NE(hud, nullptr);
    hud->PlayerWeaponMenuClick();
    // Hidden long before the notice's 3 s are over, so the notice never reaches its normal end.
    // The bar must still accept a request once the display is back.
    hub->ActivateInGameCanvas(false);
    FinishFades();
    ASSERT_FALSE(hud->gameObject()->activeSelf());
    hub->ActivateInGameCanvas(true);
    FinishFades();
    hud->CustomItemsMenuClick();
    EXPECT_EQ(hud->notificationBarText->text(),
              "\"Custom items\" system still WorkInProgress,\n it will be released beta v0.4.");
}

TEST_F(InGameCanvasControllerTest, RestartIgnoredWithinHalfASecondOfGameplayStart) {
    ParkourGC* gc = MakeLevel<ParkourGC>();
    ASSERT_NE(hud, nullptr);
    // Lets the clock move past half a second first. Measured from time 0, the restart at 1.4 s
    // would be accepted, so its refusal can only come from the recorded gameplay start.
    RunFor(1.0);
    GameEvents::TriggerEvent(GameEvent::on_start_gameplay);
    const int lives = gc->playerLifesCount;
    RunFor(0.4);
    // An accepted restart costs one life, which makes the life count the sign of whether the call
    // went through. This one comes at 0.4 s and is ignored; the next, at 0.6 s, is past the limit.
    hud->Restart();
    EXPECT_EQ(gc->playerLifesCount, lives);
    RunFor(0.2);
    hud->Restart();
    EXPECT_EQ(gc->playerLifesCount, lives - 1);
}

TEST_F(InGameCanvasControllerTest, CountersOfTheLevelMode) {
    KillerGC* gc = MakeLevel<KillerGC>();
    ASSERT_NE(hud, nullptr);
    Step(1);
    EXPECT_TRUE(hud->killerInfoBarLayoutGroup->activeSelf());
    EXPECT_FALSE(hud->parkourInfoBarLayoutGroup->activeSelf());
    EXPECT_TRUE(hud->enemiesCountText->gameObject()->activeSelf());
    EXPECT_EQ(hud->lifesCountKillerText->text(),
              std::to_string(gc->playerLifesCount) + "/" + std::to_string(gc->maxPlayerLifesCount));
    hub->SetEnemiesCount(2, 5);
    EXPECT_EQ(hud->enemiesCountText->text(), "2/5");
    // In a killer level this writes to the killer counter only, and the parkour text keeps its
    // earlier value.
    hub->SetLifesCount(1, 3);
    EXPECT_EQ(hud->lifesCountKillerText->text(), "1/3");
    EXPECT_EQ(hud->lifesCountParkourText->text(), "3/3") << "the other mode's counter is kept";
    hub->SetLevelText("Destructive Mode 4");
    EXPECT_EQ(hud->gameInfoBar->levelInfoText->text(), "Destructive Mode 4");
    GameData::instance()->setMoney(4321);
    // The money text is checked only after the display is activated, the step that brings it up to
    // date.
    hub->ActivateInGameCanvas(true);
    EXPECT_EQ(hud->moneyText->text(), "4321");
}

TEST_F(InGameCanvasControllerTest, ShopsOpenOnlyBeforeTheStartAndAlwaysClose) {
    ParkourGC* gc = MakeLevel<ParkourGC>();
    ASSERT_NE(hud, nullptr);
    SkinCanvasManager* skins = GameObject::Create("Skins")->AddComponent<SkinCanvasManager>();
    skins->gameObject()->SetActive(false);
    // Assigned by hand and inactive, so the skin screen starts closed and the hub has something to
    // open.
    hub->skinCanvasManager = skins;
    GameObject* infoBar = hud->infoBarGroup.get();

    struct Screen {
        const char* name;
        std::function<void(bool)> activate;
        std::function<bool()> isOpen;
    };
    const Screen screens[] = {
        {"outfit", [&](bool a) { hub->ActivateOutfitCanvasManager(a); },
         [&] { return !infoBar->activeSelf(); }},
        {"skin", [&](bool a) { hub->ActivateSkinCanvasManager(a); },
         [&] { return skins->gameObject()->activeSelf(); }},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        // The order of the three steps matters: the refusal is tried while the screen is closed,
        // and the closing is tried in the gameplay state that has just refused to open it.
        gc->gameState = GameState::gameplay;
        s.activate(true);
        FinishFades();
        EXPECT_FALSE(s.isOpen()) << "refused after the start";

        gc->gameState = GameState::before_start;
        s.activate(true);
        FinishFades();
        EXPECT_TRUE(s.isOpen());

        gc->gameState = GameState::gameplay;
        s.activate(false);
        FinishFades();
        EXPECT_FALSE(s.isOpen()) << "closing is always allowed";
    }

    // The abilities screen is not in the game yet; its guard still keeps the money as it was.
    GameData::instance()->setMoney(250);
    hub->ActivateAbilitiesCanvas(true);
    // The refused call leaves the old text in place, even though the stored money has already
    // changed. The same call before the start then writes 250.
    EXPECT_NE(hud->moneyText->text(), "250");
    gc->gameState = GameState::before_start;
    hub->ActivateAbilitiesCanvas(true);
    EXPECT_EQ(hud->moneyText->text(), "250");
}

TEST_F(InGameCanvasControllerTest, HealthBarEasesToTheClampedValue) {
    MakeLevel<ParkourGC>();
    ASSERT_NE(hud, nullptr);
    UIHealthbar& bar = *hud->playerHealthbar;
    const float fullWidth = bar.startSizeDelta.x;
    ASSERT_GT(fullWidth, 0.0f);
    hud->SetHealthBarValue(0.25f);
    Step(10);
    EXPECT_NEAR(bar.value, 0.25f, 0.01f);
    // The flag drops once the bar has reached its target and has nothing left to ease.
    EXPECT_FALSE(bar.calculate);
    // Compared with the bar's own value instead of 0.25, since the easing may stop slightly short
    // of the target. At exactly 0.25 the strip would be a quarter of its full width.
    EXPECT_NEAR(bar.healthbarStrip->sizeDelta().x, bar.value * fullWidth, 1e-3f);

    hud->SetHealthBarValue(-0.5f);  // the killing blow overshoots
    Step(10);
    EXPECT_GE(bar.value, 0.0f);
    EXPECT_GE(bar.healthbarStrip->sizeDelta().x, 0.0f);
    // At zero the strip's image is switched off as well, besides having no width.
    EXPECT_FALSE(bar.healthbarStrip->gameObject()->GetComponent<UIImage>()->enabled());

    // Sets the value without easing: no frame is stepped before the full width and the image are
    // checked.
    bar.SetValueHard(1.0f);
    EXPECT_FLOAT_EQ(bar.healthbarStrip->sizeDelta().x, fullWidth);
    EXPECT_TRUE(bar.healthbarStrip->gameObject()->GetComponent<UIImage>()->enabled());
}

}  // namespace
