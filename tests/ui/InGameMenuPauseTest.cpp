#include <functional>

#include <gtest/gtest.h>

#include "HudFixture.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "ui/InGameKeys.h"

namespace {

void Key(InputEvent::Kind kind, KeyCode key) {
    InputEvent e{};
    e.kind = kind;
    e.key = key;
    Input::Queue(e);
}

void Tap(KeyCode key) {
    Key(InputEvent::Kind::key_down, key);
    Key(InputEvent::Kind::key_up, key);
}

using InGameMenuPauseTest = HudTest;

// Every way the menu goes away ends the pause it began: Resume, Escape, a lost focus that
// opened it and Escape again, and a menu button that hides the menu itself (Skip level and
// Bonus coins do, before their card).
TEST_F(InGameMenuPauseTest, TheMenuPausesTheLevelUntilItIsGone) {
    MakeLevel<ParkourGC>();
    ASSERT_NE(hud, nullptr);
    Step(1);
    struct Case {
        const char* what;
        std::function<void()> open;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"button, Resume", [&] { hud->ActivateInGameMenu(true); }, [&] { hud->ExitMenu(); }},
        {"Escape, Escape", [] { Tap(KeyCode::Escape); }, [] { Tap(KeyCode::Escape); }},
        {"controller Start, Return", [] { Tap(KeyCode::PadStart); }, [] { Tap(KeyCode::Return); }},
        {"lost focus, Escape",
         [] {
             InputEvent lost{};
             lost.kind = InputEvent::Kind::focus_lost;
             Input::Queue(lost);
         },
         [] { Tap(KeyCode::Escape); }},
        {"button, menu hidden by another button", [&] { hud->ActivateInGameMenu(true); },
         [&] { hud->gameMenuRoot->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        Step(1);
        EXPECT_TRUE(Time::paused());
        EXPECT_TRUE(hud->menuOpen());
        EXPECT_TRUE(hud->gameMenuRoot->activeSelf());
        const float gameTime = Time::time();
        RunFor(1.0);
        EXPECT_FLOAT_EQ(Time::time(), gameTime) << "the level stands still";
        EXPECT_TRUE(hud->gameMenuRoot->activeSelf()) << "the menu stays until closed";
        c.close();
        Step(1);
        EXPECT_FALSE(Time::paused());
        EXPECT_FALSE(hud->menuOpen());
        FinishFades();
        EXPECT_FALSE(hud->gameMenuRoot->activeSelf());
        EXPECT_GT(Time::time(), gameTime);
    }
}

// While paused, neither the spin keys nor the buttons turn the figure, and nothing starts.
TEST_F(InGameMenuPauseTest, KeysDoNothingToTheLevelBehindTheMenu) {
    MakeLevel<ParkourGC>();
    ASSERT_NE(hud, nullptr);
    Step(1);
    Key(InputEvent::Kind::key_down, KeyCode::Right);
    Step(1);
    EXPECT_EQ(hud->RotationDirection(), 1);
    hud->ActivateInGameMenu(true);
    Step(1);
    EXPECT_EQ(hud->RotationDirection(), 0);
    hud->jumpStartButton->gameObject()->SetActive(true);
    Key(InputEvent::Kind::key_down, KeyCode::Space);
    RunFor(0.5);
    EXPECT_EQ(hud->jumpStartButton->jumpStartButtonState, JumpStartButtonState::none);

    hud->ExitMenu();
    Step(1);
    Key(InputEvent::Kind::key_up, KeyCode::Space);  // the press behind the menu is over
    Step(1);
    Key(InputEvent::Kind::key_down, KeyCode::Space);
    Step(1);
    EXPECT_EQ(hud->jumpStartButton->jumpStartButtonState, JumpStartButtonState::pressed)
        << "Space holds the start button once the level runs";
}

// The keys show on the buttons once one is used, the controller's once a pad button is; the
// digits play only slots that hold a stunt.
TEST_F(InGameMenuPauseTest, ButtonsShowTheKeysOfTheLastDeviceAndDigitsPlayFilledSlots) {
    MakeLevel<ParkourGC>();
    ASSERT_NE(hud, nullptr);
    Step(1);
    UIText* jumpLabel = Child("InGame/BeforeStart/JumpStartButton/Label")->GetComponent<UIText>();
    UIText* slotKey = Child("InGame/AfterStart/StuntButtons/Stunt0/Key")->GetComponent<UIText>();
    ASSERT_TRUE(jumpLabel && slotKey);
    EXPECT_EQ(jumpLabel->text(), "JUMP") << "no key used yet";

    Tap(KeyCode::Left);
    Step(1);
    EXPECT_EQ(jumpLabel->text(), "JUMP Space");
    EXPECT_EQ(slotKey->text(), "1");
    Tap(KeyCode::PadA);
    Step(1);
    EXPECT_EQ(jumpLabel->text(), "JUMP A");
    EXPECT_EQ(slotKey->text(), "") << "no controller button plays a slot";

    hud->afterStartGroup->SetActive(true);
    InGameStuntButton* slot = hud->inGameStuntButtons[0].get();
    int plays = 0;
    slot->OnPointerDownEvent.Subscribe(
        Callback<PointerEventData&>::From([&plays](PointerEventData&) { ++plays; }));
    slot->ActivateButton(false);
    Tap(KeyCode::Digit1);
    Step(1);
    EXPECT_EQ(plays, 0) << "an empty slot";
    slot->ActivateButton(true);
    EXPECT_TRUE(slotKey->enabled()) << "the key label shows with its slot";
    Tap(KeyCode::Digit1);
    Step(1);
    EXPECT_EQ(plays, 1);
    Tap(KeyCode::Digit2);
    Step(1);
    EXPECT_EQ(plays, 1) << "another slot's key";
}

}  // namespace
