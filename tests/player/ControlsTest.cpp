/*
 * Drives the player's on-screen controls and checks what they report: button states, charge
 * values, jump directions and run-jump angles. Typically a test creates a component, calls its
 * pointer handlers directly, advances frames with Step and then reads the button's fields or the
 * events that arrived. Jump and run starts go out through the shared InputManager, where the
 * fixture collects them in two lists. The frames stepped between press and release decide the
 * expected charge. The last test sends queued input through a canvas instead of calling the
 * handlers.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "game/GameControllerBase.h"
#include "game/IRunZoneTrigger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ObjectLoader.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "player/CustomButton.h"
#include "player/InGameRotationButton.h"
#include "player/InGameStuntButton.h"
#include "player/InputManager.h"
#include "player/JumpDirectionArrow.h"
#include "player/JumpStartButton.h"
#include "player/PlayerRegistration.h"
#include "player/RunJumpDirectionButton.h"
#include "player/RunStartButton.h"
#include "player/TEMPCustomButton.h"
#include "support/EngineTest.h"

namespace {

// Frame length for the charge tests. The jump's phase moves 10 radians a second, so one such frame
// adds 10 / 60 = 0.1667, and the expected forces in the tables below hold only for this step.
constexpr double kFrame = 1.0 / 60.0;

// Brings up the engine and the player components and copies jump and run events into lists.
// GoogleTest builds a new fixture object for each test, so the lists start empty.
class ControlsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterPlayerComponents();
        InputManager::instance()->OnJumpInputEvent.Subscribe(
            Callback<JumpEventParams>::From([this](JumpEventParams p) { jumps.push_back(p); }));
        InputManager::instance()->OnRunStartInputEvent.Subscribe(
            Callback<RunStartEventParams>::From(
                [this](RunStartEventParams p) { runs.push_back(p); }));
    }
    void TearDown() override {
        // The subscribed callbacks hold a pointer to this fixture, and those of the run-jump event
        // hold references to a test's locals. Clearing the lists keeps a later test from calling
        // into objects that no longer exist.
        InputManager::instance()->OnJumpInputEvent.Clear();
        InputManager::instance()->OnRunStartInputEvent.Clear();
        InputManager::instance()->OnRunJumpInputEvent.Clear();
        EngineTest::TearDown();
    }

    template <class T>
    static T* Make(const std::string& name) {
        return GameObject::Create(name)->AddComponent<T>();
    }

    // A jump button with its arrow (20..80 degrees) and progress image.
    JumpStartButton* MakeJumpButton() {
        JumpStartButton* button = Make<JumpStartButton>("JumpStart");
        // The arrow member follows the newest button: a second call points it at the new arrow,
        // and the earlier one stays reachable only through its own button.
        arrow = Make<JumpDirectionArrow>("Arrow");
        arrow->minAngle = 20;
        arrow->maxAngle = 80;
        arrow->gameObject()->SetActive(false);
        button->jumpDirectionArrow = arrow;
        button->progressImage = Make<UIImage>("Progress");
        return button;
    }

    static float AngleOf(glm::vec2 direction) {
        // Degrees from the positive x axis, between -180 and 180. The length of the vector does
        // not matter here, so unit length has to be checked separately.
        return std::atan2(direction.y, direction.x) * Mathf::Rad2Deg;
    }

    // The mouse button held down (or let go) from the next frame on.
    void HoldPointer(bool held) {
        InputEvent e{};
        e.kind = held ? InputEvent::Kind::pointer_down : InputEvent::Kind::pointer_up;
        // Lies outside the screen sizes set in these tests, so the event changes whether the
        // pointer is held without landing on a laid-out button.
        e.position = {5000, 5000};
        // Queued input takes effect when a frame runs, so one frame passes before callers go on.
        Input::Queue(e);
        Step(1);
    }

    PointerEventData pointer;
    JumpDirectionArrow* arrow = nullptr;
    // Events received since the list was last cleared. Loops clear it after each case, so a size
    // of 1 means exactly one event for that release.
    std::vector<JumpEventParams> jumps;
    std::vector<RunStartEventParams> runs;
};

// ---- CustomButton ----

enum Act { down, up, enter, leave, click };

struct StateCase {
    const char* name;
    std::vector<Act> acts;
    CustomButtonState state;
    CustomButtonPressureState pressure;
};

// Calls the handlers straight on the button, in order and with no frame in between. The event
// system takes no part, so even a click without a press is possible.
void Apply(CustomButton& button, PointerEventData& pointer, const std::vector<Act>& acts) {
    for (Act act : acts) {
        switch (act) {
            case down:
                button.OnPointerDown(pointer);
                break;
            case up:
                button.OnPointerUp(pointer);
                break;
            case enter:
                button.OnPointerEnter(pointer);
                break;
            case leave:
                button.OnPointerExit(pointer);
                break;
            case click:
                button.OnPointerClick(pointer);
                break;
        }
    }
}

TEST_F(ControlsTest, ButtonStatesFollowHoverAndPress) {
    using S = CustomButtonState;
    using P = CustomButtonPressureState;
    // Leaving while pressed changes nothing; the lift ends the press. For the lifted-away row,
    // enter gives hovered, down gives pressed, leave keeps pressed and up gives hovered, although
    // the pointer is already outside.
    const std::vector<StateCase> cases = {
        {"untouched", {}, S::none, P::released},
        {"hover", {enter}, S::hovered, P::released},
        {"hover and leave", {enter, leave}, S::none, P::released},
        {"press", {enter, down}, S::pressed, P::pressed},
        {"press and lift", {enter, down, up}, S::hovered, P::released},
        {"held finger slides off", {enter, down, leave}, S::pressed, P::pressed},
        {"held finger slides off and back", {enter, down, leave, enter}, S::pressed, P::pressed},
        {"lifted away from the button", {enter, down, leave, up}, S::hovered, P::released},
        {"click changes nothing", {enter, click}, S::hovered, P::released},
    };
    for (const StateCase& c : cases) {
        CustomButton* button = Make<CustomButton>(c.name);
        Apply(*button, pointer, c.acts);
        EXPECT_EQ(button->customButtonState, c.state) << c.name;
        EXPECT_EQ(button->customButtonPressureState, c.pressure) << c.name;
    }
}

// Records what the button's state was when each of its actions ran.
struct Listener {
    CustomButton* button = nullptr;
    std::vector<std::string> seen;
    void Down(PointerEventData&) {
        // The state is read during the call, which shows whether the button changed it before or
        // after running its actions.
        seen.push_back(button->customButtonState == CustomButtonState::pressed ? "down:pressed"
                                                                               : "down:other");
    }
    void Up(PointerEventData&) {
        seen.push_back(button->customButtonState == CustomButtonState::hovered ? "up:hovered"
                                                                               : "up:other");
    }
    void Any(PointerEventData&) { seen.push_back("any"); }
};

// Enter and leave have no action here and so add no entry. An action that ran ahead of the state
// change would be recorded as "other".
TEST_F(ControlsTest, ActionsRunAfterTheStateChangeInTheirOwnList) {
    CustomButton* button = Make<CustomButton>("Button");
    Listener listener{button, {}};
    button->AddEvent(CustomButtonEventType::pointer_down,
                     PointerEventAction::Bind(&listener, &Listener::Down));
    button->AddEvent(CustomButtonEventType::pointer_up,
                     PointerEventAction::Bind(&listener, &Listener::Up));
    button->AddEvent(CustomButtonEventType::click,
                     PointerEventAction::Bind(&listener, &Listener::Any));
    Apply(*button, pointer, {enter, down, up, leave, click});
    EXPECT_EQ(listener.seen, (std::vector<std::string>{"down:pressed", "up:hovered", "any"}));
}

// Two actions are equal when object and method match, and a button keeps one shared record of them
// for all its lists. An add that finds a match logs an error and changes nothing, so an action
// must be removed before it can move to another event.
TEST_F(ControlsTest, TheSameActionIsAddedOnceAndCanBeRemoved) {
    CustomButton* button = Make<CustomButton>("Button");
    Listener listener{button, {}};
    LogCapture log;
    button->AddEvent(CustomButtonEventType::pointer_down,
                     PointerEventAction::Bind(&listener, &Listener::Any));
    // Built again from the same object and method, so it is the same action, whatever list.
    button->AddEvent(CustomButtonEventType::pointer_up,
                     PointerEventAction::Bind(&listener, &Listener::Any));
    button->AddEvent(CustomButtonEventType::pointer_down,
                     PointerEventAction::Bind(&listener, &Listener::Any));
    EXPECT_EQ(log.Count(LogLevel::error, "Same event action added!"), 2);
    EXPECT_EQ(button->cachedEventActions.size(), 1u);
    Apply(*button, pointer, {down, up});
    EXPECT_EQ(listener.seen.size(), 1u) << "only in the down list";

    listener.seen.clear();
    // An equal action built on the spot is enough to remove the stored one, so callers need not
    // keep the original.
    button->RemoveEvent(PointerEventAction::Bind(&listener, &Listener::Any));
    button->RemoveEvent(PointerEventAction::Bind(&listener, &Listener::Down));  // never added
    Apply(*button, pointer, {down, up});
    EXPECT_TRUE(listener.seen.empty());
    EXPECT_TRUE(button->cachedEventActions.empty());

    log.Clear();
    button->AddEvent(CustomButtonEventType::pointer_up,
                     PointerEventAction::Bind(&listener, &Listener::Any));
    Apply(*button, pointer, {down, up});
    EXPECT_EQ(listener.seen.size(), 1u) << "accepted again after removal, now on up";
    EXPECT_EQ(log.Count("Same event action added!"), 0);
}

// A type outside the enum puts the action in no list that a handler runs, but it still enters the
// shared record. That is why adding it again as a click is refused as a duplicate.
TEST_F(ControlsTest, AnActionOfAnUnknownTypeIsRecordedButNeverCalled) {
    CustomButton* button = Make<CustomButton>("Button");
    int calls = 0;
    PointerEventAction action = PointerEventAction::From([&](PointerEventData&) { ++calls; });
    button->AddEvent(static_cast<CustomButtonEventType>(42), action);
    Apply(*button, pointer, {enter, down, up, leave, click});
    EXPECT_EQ(calls, 0);
    LogCapture log;
    button->AddEvent(CustomButtonEventType::click, action);
    EXPECT_EQ(log.Count(LogLevel::error, "Same event action added!"), 1);
    button->RemoveEvent(action);
    EXPECT_TRUE(button->cachedEventActions.empty());
}

// ---- rotation, stunt and test buttons ----

TEST_F(ControlsTest, RotationButtonIsPressedByAPressOrAFingerSlidingOn) {
    struct Case {
        const char* name;
        std::vector<Act> acts;
        bool pressed;
    };
    // Unlike the plain button, this one lets go as soon as the pointer leaves, and an enter alone
    // can press it. Down, leave, enter therefore goes pressed, released, pressed.
    const std::vector<Case> cases = {
        {"press", {down}, true},
        {"finger slides on", {enter}, true},
        {"press and lift", {down, up}, false},
        {"finger slides on and off", {enter, leave}, false},
        {"held finger slides off", {enter, down, leave}, false},
        {"slides off and back on", {enter, down, leave, enter}, true},
    };
    // Enter counts as a press only while Input reports a held pointer, and the direct handler
    // calls do not set that. The pointer is therefore put down first for the whole table.
    HoldPointer(true);
    for (const Case& c : cases) {
        InGameRotationButton* button = Make<InGameRotationButton>(c.name);
        Apply(*button, pointer, c.acts);
        EXPECT_EQ(button->isPressed, c.pressed) << c.name;
    }
    // A mouse that only hovers over the button (as after releasing the jump button beside it)
    // must not spin the figure.
    HoldPointer(false);
    InGameRotationButton* hovered = Make<InGameRotationButton>("hovered");
    Apply(*hovered, pointer, {enter});
    EXPECT_FALSE(hovered->isPressed);
}

TEST_F(ControlsTest, StuntButtonShowsAndHidesItsGraphics) {
    InGameStuntButton* button = Make<InGameStuntButton>("Stunt");
    UIImage* background = Make<UIImage>("Background");
    UIImage* icon = Make<UIImage>("Icon");
    // These images are switched on and off together, while stuntIconImage receives the sprite. The
    // icon has both roles here, so it must end up enabled and with the new sprite.
    button->canvasRenderers = {background, icon};
    button->stuntIconImage = icon;

    button->ActivateButton(false);
    EXPECT_FALSE(button->buttonIsActivated);
    EXPECT_FALSE(background->enabled());
    EXPECT_FALSE(icon->enabled());

    // Giving a stunt and its icon to a switched-off button brings it back without a call to
    // ActivateButton(true).
    button->SetStunt("backflip");
    std::shared_ptr<Sprite> sprite = Sprite::FromVector(VectorSprite{}, "backflip icon");
    button->SetStuntIcon(sprite);
    EXPECT_EQ(button->currentStunt, "backflip");
    EXPECT_TRUE(button->buttonIsActivated);
    EXPECT_TRUE(background->enabled());
    EXPECT_EQ(icon->sprite(), sprite);
    EXPECT_TRUE(icon->enabled());
}

TEST_F(ControlsTest, StuntButtonWithoutAPlayerWarnsAndStillTracksThePress) {
    InGameStuntButton* button = Make<InGameStuntButton>("Stunt");
    button->SetStunt("backflip");
    LogCapture log;
    button->OnPointerDown(pointer);
    EXPECT_TRUE(log.Contains("no player figure to perform \"backflip\""));
    EXPECT_EQ(button->customButtonState, CustomButtonState::pressed);
}

// An exit is judged by where the pointer went, read from pointerEnter. Moving onto a child of the
// button logs UP, while moving to an unrelated object or to nothing logs EXIT.
TEST_F(ControlsTest, TestButtonLogsItsEvents) {
    TEMPCustomButton* button = Make<TEMPCustomButton>("Test");
    GameObject* label = GameObject::Create("Label");
    label->transform()->SetParent(button->transform(), false);
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    LogCapture log;
    Apply(*button, pointer, {enter, down, up});
    pointer.pointerEnter = label;  // still over the button, on its child
    button->OnPointerExit(pointer);
    pointer.pointerEnter = elsewhere;
    button->OnPointerExit(pointer);
    pointer.pointerEnter = nullptr;
    button->OnPointerExit(pointer);
    std::vector<std::string> texts;
    for (const LogLine& line : log.lines()) texts.push_back(line.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"ENTER", "DOWN", "UP", "UP", "EXIT", "EXIT"}));
}

// ---- the standing jump ----

TEST_F(ControlsTest, JumpReleasedInThePressFrameFiresZeroAlongTheLastArrow) {
    JumpStartButton* button = MakeJumpButton();
    arrow->SetDirectionProgress(0.3f);  // where an earlier swing left it: 38 degrees
    button->OnPointerDown(pointer);
    EXPECT_TRUE(arrow->gameObject()->activeSelf()) << "shown while charging";
    button->OnPointerUp(pointer);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_FLOAT_EQ(jumps[0].jumpForce, 0.0f);
    EXPECT_NEAR(AngleOf(jumps[0].jumpDirection), 38.0f, 0.01f);
    EXPECT_NEAR(glm::length(jumps[0].jumpDirection), 1.0f, 1e-5f);
    EXPECT_FALSE(arrow->gameObject()->activeSelf()) << "hidden after the jump";
}

TEST_F(ControlsTest, JumpChargeSwingsWithTheArrow) {
    // The force follows (1 - cos(10 t)) / 2. After 1 frame 10 t is 0.1667, which gives 0.00693,
    // and the arrow stands at 20 + 60 * 0.00693 = 20.42 degrees. After 19 frames 10 t is 3.1667,
    // just past pi, so the force is almost 1.
    struct Case {
        int frames;
        float force;
        float arrowAngle;
    };
    // A swing lasts 2 pi / 10 s: about 19 frames up to full force, 38 back down to nothing.
    const std::vector<Case> cases = {
        {1, 0.00693f, 20.42f},
        {19, 0.99984f, 79.99f},
        {38, 0.00063f, 20.04f},
    };
    for (const Case& c : cases) {
        JumpStartButton* button = MakeJumpButton();
        button->OnPointerDown(pointer);
        Step(c.frames, kFrame);
        EXPECT_NEAR(button->progressImage->fillAmount(), c.force, 1e-3f) << c.frames;
        EXPECT_NEAR(arrow->progress, c.force, 1e-3f) << c.frames;
        button->OnPointerUp(pointer);
        ASSERT_EQ(jumps.size(), 1u) << c.frames;
        EXPECT_NEAR(jumps[0].jumpForce, c.force, 1e-3f) << c.frames;
        EXPECT_NEAR(AngleOf(jumps[0].jumpDirection), c.arrowAngle, 0.1f) << c.frames;
        jumps.clear();
    }
}

// At half speed, 38 real frames make 19 frames of game time, the peak of the swing. A charge on
// real time would be back near 0 by then.
TEST_F(ControlsTest, JumpChargeFollowsGameTime) {
    JumpStartButton* button = MakeJumpButton();
    Time::setTimeScale(0.5f);
    button->OnPointerDown(pointer);
    Step(38, kFrame);  // a full swing of real time is half a swing of game time
    button->OnPointerUp(pointer);
    // Restored ahead of the ASSERT, which leaves the test at once when it fails.
    Time::setTimeScale(1.0f);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_GT(jumps[0].jumpForce, 0.99f);
}

TEST_F(ControlsTest, StartButtonsFireOncePerAttemptUntilTheLevelResets) {
    JumpStartButton* jump = MakeJumpButton();
    RunStartButton* run = Make<RunStartButton>("RunStart");
    run->fillImage = Make<UIImage>("Fill");
    auto attempt = [&](int frames) {
        jump->OnPointerDown(pointer);
        run->OnPointerDown(pointer);
        Step(frames, kFrame);
        jump->OnPointerUp(pointer);
        run->OnPointerUp(pointer);
    };
    attempt(10);
    ASSERT_EQ(jumps.size(), 1u);
    ASSERT_EQ(runs.size(), 1u);
    // Progress stays readable after the release. It is kept here to show that holding a used
    // button for five more frames adds nothing.
    const float jumpProgress = jump->jumpProgress;
    const float runProgress = run->runProgress;

    attempt(5);
    EXPECT_EQ(jumps.size(), 1u) << "a used jump button ignores presses";
    EXPECT_EQ(runs.size(), 1u) << "a used run button ignores presses";
    EXPECT_EQ(jump->jumpStartButtonState, JumpStartButtonState::released);
    EXPECT_EQ(run->runStartButtonState, RunStartButtonState::released);
    EXPECT_FLOAT_EQ(jump->jumpProgress, jumpProgress) << "no charging either";
    EXPECT_FLOAT_EQ(run->runProgress, runProgress);
    EXPECT_FALSE(arrow->gameObject()->activeSelf());

    jump->LevelReset();
    run->LevelReset();
    EXPECT_EQ(jump->jumpStartButtonState, JumpStartButtonState::none);
    EXPECT_EQ(run->runStartButtonState, RunStartButtonState::none);
    EXPECT_FLOAT_EQ(jump->progressImage->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(run->fillImage->fillAmount(), 0.0f);
    // With no frame stepped, the jump fires 0 but the run fires its starting value, (1 +
    // sin(-1.0708)) / 2 = 0.0612.
    attempt(0);
    ASSERT_EQ(jumps.size(), 2u);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FLOAT_EQ(jumps[1].jumpForce, 0.0f) << "the charge starts afresh";
    EXPECT_NEAR(runs[1].runForce, 0.0612f, 1e-4f);
}

// The arrow and the progress image are both optional. Without an arrow the direction is (1, 0),
// while the charge still runs and peaks at 19 frames.
TEST_F(ControlsTest, JumpButtonWithoutAnArrowStillJumpsStraightAhead) {
    JumpStartButton* button = Make<JumpStartButton>("JumpStart");
    button->OnPointerDown(pointer);
    Step(19, kFrame);
    button->OnPointerUp(pointer);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(jumps[0].jumpDirection, glm::vec2(1, 0));
    EXPECT_GT(jumps[0].jumpForce, 0.99f);
}

// Charging needs two states at once: pressed in the jump button's own state and pressed in the
// base button's state. Taking away only the second freezes the progress and leaves the first as it
// was.
TEST_F(ControlsTest, ChargeStopsWhileTheButtonIsNotHeldDown) {
    JumpStartButton* button = MakeJumpButton();
    button->OnPointerDown(pointer);
    Step(5, kFrame);
    const float progress = button->jumpProgress;
    button->customButtonState = CustomButtonState::none;  // as the HUD does when the weapon shows
    Step(5, kFrame);
    EXPECT_FLOAT_EQ(button->jumpProgress, progress);
    EXPECT_EQ(button->jumpStartButtonState, JumpStartButtonState::pressed);
}

// ---- the run start ----

TEST_F(ControlsTest, RunChargeStartsAboveZeroAndPeaksBeforeTheJumpWould) {
    // The phase begins half a radian ahead of the jump's -pi / 2, and half a radian is three
    // frames at 10 radians a second. Row 16: -1.0708 + 16 / 6 = 1.5959, whose sine is 0.9997, so
    // the force is (1 + 0.9997) / 2 = 0.9998.
    struct Case {
        int frames;
        float force;
    };
    // sin(-1.0708) gives 0.06, and the peak comes three frames before the jump's.
    const std::vector<Case> cases = {{0, 0.0612f}, {1, 0.1071f}, {16, 0.9998f}, {19, 0.9326f}};
    for (const Case& c : cases) {
        RunStartButton* button = Make<RunStartButton>("RunStart");
        button->fillImage = Make<UIImage>("Fill");
        button->OnPointerDown(pointer);
        Step(c.frames, kFrame);
        if (c.frames > 0) {
            EXPECT_NEAR(button->fillImage->fillAmount(), c.force, 1e-3f);
        }
        button->OnPointerUp(pointer);
        ASSERT_EQ(runs.size(), 1u) << c.frames;
        EXPECT_NEAR(runs[0].runForce, c.force, 1e-3f) << c.frames;
        runs.clear();
    }
}

// ---- the run-jump angle ----

class FakeRunZone : public Component, public IRunZoneTrigger {
public:
    // Leaves the list alone, so the choices of several attempts can be counted together.
    void LevelReset() override {}
    // The value that arrives is the finished angle in degrees, not a progress from 0 to 1.
    void OnJumpDirectionChoose(float progress) override { chosen.push_back(progress); }
    std::vector<float> chosen;
};

TEST_F(ControlsTest, RunJumpAngleStartsAtThirtyDegreesAndPingPongs) {
    RunJumpDirectionButton* button = Make<RunJumpDirectionButton>("RunJumpDirection");
    button->fillImage = Make<UIImage>("Fill");
    // The starting progress is in place after the first frame and stays there while nothing is
    // pressed: 30 degrees in the range -30 to 70 is (30 + 30) / 100 = 0.6.
    Step(1, kFrame);
    EXPECT_NEAR(button->currentAngleProgress, 0.6f, 1e-6f);
    EXPECT_NEAR(button->angle(), 30.0f, 1e-4f);

    button->OnPointerDown(pointer);
    // The progress moves 7 / 60 = 0.1167 a frame, so 120 frames are enough for several trips both
    // ways.
    bool reachedTop = false, reachedBottom = false, flippedBack = false;
    float previous = button->currentAngleProgress;
    for (int frame = 0; frame < 120; ++frame) {
        Step(1, kFrame);
        const float p = button->currentAngleProgress;
        ASSERT_GE(p, 0.0f);
        ASSERT_LE(p, 1.0f);
        // The exact comparison needs the value to be cut off at the limit: from 0.6, the fourth
        // frame would otherwise reach 1.067 and step past 1.
        reachedTop |= p == 1.0f;
        reachedBottom |= p == 0.0f;
        flippedBack |= reachedTop && p < previous;
        previous = p;
    }
    EXPECT_TRUE(reachedTop);
    EXPECT_TRUE(reachedBottom);
    EXPECT_TRUE(flippedBack);
    EXPECT_FLOAT_EQ(button->fillImage->fillAmount(), button->currentAngleProgress);
}

TEST_F(ControlsTest, RunJumpReleaseHandsTheAngleToTheRunZoneOnce) {
    GameObject::Create("Controller")->AddComponent<GameControllerBase>();
    FakeRunZone* zone = Make<FakeRunZone>("RunZone");
    RunJumpDirectionButton* button = Make<RunJumpDirectionButton>("RunJumpDirection");
    Step(1, kFrame);
    button->OnPointerDown(pointer);
    Step(3, kFrame);  // 0.6 + 3 * 7 / 60 = 0.95
    button->OnPointerUp(pointer);
    ASSERT_EQ(zone->chosen.size(), 1u);
    EXPECT_NEAR(zone->chosen[0], -30.0f + 100.0f * 0.95f, 0.01f);

    button->OnPointerDown(pointer);
    Step(3, kFrame);
    button->OnPointerUp(pointer);
    EXPECT_EQ(zone->chosen.size(), 1u) << "used for this attempt";

    // The reset allows a new attempt and puts the progress back at 0.6 without waiting for a
    // frame. Releasing at once therefore hands over 30 degrees.
    button->LevelReset();
    EXPECT_NEAR(button->currentAngleProgress, 0.6f, 1e-6f);
    button->OnPointerDown(pointer);
    button->OnPointerUp(pointer);
    ASSERT_EQ(zone->chosen.size(), 2u);
    EXPECT_NEAR(zone->chosen[1], 30.0f, 1e-4f);
}

TEST_F(ControlsTest, RunJumpAngleFollowsTheCurveAndSurvivesEqualLimits) {
    RunJumpDirectionButton* button = Make<RunJumpDirectionButton>("RunJumpDirection");
    // angle() runs the progress through the curve before spreading it over the range. The curve
    // gives 0.5 at progress 1, so the result is -30 + 100 * 0.5 = 20.
    button->angleChangeCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.5f);
    button->currentAngleProgress = 1.0f;
    EXPECT_NEAR(button->angle(), 20.0f, 1e-4f) << "half way along a curve that rises to 0.5";

    RunJumpDirectionButton* flat = Make<RunJumpDirectionButton>("Flat");
    // With equal limits the range is 0, so a starting progress found by dividing by it would not
    // be a number. It must come out as 0, and the angle is then the shared limit.
    flat->minAngle = 45;
    flat->maxAngle = 45;
    Step(1, kFrame);
    EXPECT_EQ(flat->currentAngleProgress, 0.0f);
    EXPECT_FLOAT_EQ(flat->angle(), 45.0f);
}

// Without a controller the angle goes nowhere, yet the press is still used up and the state ends
// as released.
TEST_F(ControlsTest, RunJumpReleaseWithoutAControllerDoesNothing) {
    RunJumpDirectionButton* button = Make<RunJumpDirectionButton>("RunJumpDirection");
    Step(1, kFrame);
    button->OnPointerDown(pointer);
    button->OnPointerUp(pointer);
    EXPECT_EQ(button->runStartButtonState, RunStartButtonState::released);
}

// ---- the input manager ----

TEST_F(ControlsTest, InputEventsReachTheirSubscribersInOrder) {
    InputManager* input = InputManager::instance();
    // Removes the fixture's own listener, so the jump event has no subscriber left when it is
    // triggered below.
    input->OnJumpInputEvent.Clear();
    std::vector<std::string> calls;
    input->OnRunJumpInputEvent.Subscribe(Callback<JumpEventParams>::From(
        [&](JumpEventParams p) { calls.push_back("first " + std::to_string(p.jumpForce)); }));
    input->OnRunJumpInputEvent.Subscribe(
        Callback<JumpEventParams>::From([&](JumpEventParams) { calls.push_back("second"); }));
    input->TriggerRunJumpInputEvent({{0, 1}, 1.0f});
    input->TriggerJumpInputEvent({{0, 1}, 1.0f});  // nobody listens: nothing happens
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1.000000", "second"}));
    EXPECT_TRUE(jumps.empty());
}

TEST_F(ControlsTest, CanvasAndScreenPositionsConvertByTheReferenceResolution) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>()->referenceResolution = {1920, 1080};
    struct Case {
        int width, height;
        glm::vec2 screen, canvas;
    };
    // The factor is reference size over screen size. For 960 pixels it is 1920 / 960 = 2, so (480,
    // 270) becomes (960, 540); for 1280 it is 1.5, so x = 1280 becomes 1920. These screens share
    // the reference's 16:9 shape, so width and height give the same factor.
    const std::vector<Case> cases = {
        {1920, 1080, {640, 360}, {640, 360}},
        {960, 540, {480, 270}, {960, 540}},
        {1280, 720, {1280, 0}, {1920, 0}},
    };
    for (const Case& c : cases) {
        // The modifier is taken when the scaler is first found, so each screen gets a fresh
        // manager.
        DestroyImmediate(InputManager::instance()->gameObject());
        Screen::SetSize(c.width, c.height);
        // Fetched again in each round, because a pointer from the round before would refer to the
        // destroyed manager.
        InputManager* input = InputManager::instance();
        glm::vec2 onCanvas = input->GetCanvasPositionFromScreenPosition(c.screen);
        EXPECT_NEAR(onCanvas.x, c.canvas.x, 1e-3f) << c.width;
        EXPECT_NEAR(onCanvas.y, c.canvas.y, 1e-3f) << c.width;
        glm::vec2 back = input->GetScreenPositionFromCanvasPosition(onCanvas);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3f) << c.width;
        EXPECT_NEAR(back.y, c.screen.y, 1e-3f) << c.width;
    }
    Screen::SetSize(1280, 720);
}

// ---- designer data ----

TEST_F(ControlsTest, ControlsReadTheirDesignerFieldsFromSceneData) {
    // An @ reference gives an object's path from its root, then a colon and the component type.
    // The jump button points to an arrow under another root and to an image on its own object, so
    // both kinds of link are covered.
    const char* scene = R"({"objects": [
        {"name": "Arrow", "components": [{"type": "JumpDirectionArrow", "maxAngle": 75}]},
        {"name": "Hud", "children": [
            {"name": "Jump", "components": [
                {"type": "Image"},
                {"type": "JumpStartButton", "progressRaiseSpeed": 5,
                 "jumpDirectionArrow": "@Arrow:JumpDirectionArrow",
                 "progressImage": "@Hud/Jump:Image"}]},
            {"name": "Aim", "components": [
                {"type": "RunJumpDirectionButton", "minAngle": 0, "maxAngle": 60,
                 "angleChangeSpeed": 3, "angleChangeCurve": [[0, 0], [1, 0.5]]}]},
            {"name": "Left", "components": [{"type": "InGameRotationButton", "direction": -1}]},
            {"name": "Stunt", "components": [
                {"type": "Image"},
                {"type": "InGameStuntButton", "currentStunt": "stunt_flip_0",
                 "stuntIconImage": "@Hud/Stunt:Image",
                 "canvasRenderers": ["@Hud/Stunt:Image"]}]}]}]})";
    LoadContext ctx("hud.json");
    std::vector<GameObject*> roots;
    ASSERT_NO_THROW(roots = ObjectLoader::BuildScene(nlohmann::json::parse(scene), ctx));
    // The frame after activation lets the aim button work out its starting progress from the
    // loaded limits.
    World::instance().Activate(roots);
    Step(1, kFrame);

    auto* jump = FindObjectOfType<JumpStartButton>();
    auto* aim = FindObjectOfType<RunJumpDirectionButton>();
    auto* left = FindObjectOfType<InGameRotationButton>();
    auto* stunt = FindObjectOfType<InGameStuntButton>();
    ASSERT_TRUE(jump && aim && left && stunt);
    EXPECT_FLOAT_EQ(jump->progressRaiseSpeed, 5.0f);
    ASSERT_TRUE(jump->jumpDirectionArrow);
    EXPECT_FLOAT_EQ(jump->jumpDirectionArrow->maxAngle, 75.0f);
    EXPECT_EQ(jump->progressImage.get(), jump->GetComponent<UIImage>());
    EXPECT_NEAR(aim->currentAngleProgress, 0.5f, 1e-6f) << "30 degrees between 0 and 60";
    // Progress 0.5 gives 0.25 on the curve, and 0.25 * 60 = 15.
    EXPECT_NEAR(aim->angle(), 15.0f, 1e-4f) << "the curve only rises to 0.5";
    EXPECT_FLOAT_EQ(aim->angleChangeSpeed, 3.0f);
    EXPECT_EQ(left->direction, -1);
    EXPECT_EQ(stunt->currentStunt, "stunt_flip_0");
    ASSERT_EQ(stunt->canvasRenderers.size(), 1u);
    EXPECT_EQ(stunt->canvasRenderers[0].get(), stunt->GetComponent<UIImage>());
}

// ---- through the event system ----

TEST_F(ControlsTest, AMousePressOnACanvasChargesAndFiresTheJump) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* element = GameObject::Create("JumpStart");
    element->transform()->SetParent(canvas->transform(), false);
    // (200, 200) lies on this element and (50, 50) beside it, so the pointer enters the button
    // when it moves between the two.
    element->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {100, 100}, {200, 200}, {0, 0});
    element->AddComponent<UIImage>();
    JumpStartButton* button = element->AddComponent<JumpStartButton>();
    Step(1, kFrame);

    auto queue = [](InputEvent::Kind kind, glm::vec2 at) {
        InputEvent e{kind};
        e.position = at;
        Input::Queue(e);
    };
    queue(InputEvent::Kind::pointer_move, {50, 50});
    Step(1, kFrame);
    queue(InputEvent::Kind::pointer_move, {200, 200});
    queue(InputEvent::Kind::pointer_down, {200, 200});
    Step(1, kFrame);
    EXPECT_EQ(button->customButtonState, CustomButtonState::pressed);
    EXPECT_EQ(button->jumpStartButtonState, JumpStartButtonState::pressed);
    Step(18, kFrame);
    queue(InputEvent::Kind::pointer_up, {200, 200});
    Step(1, kFrame);
    ASSERT_EQ(jumps.size(), 1u);
    // The limit leaves room for the press and release frames: 18, 19 or 20 charged frames give
    // about 0.995, 1.000 and 0.991.
    EXPECT_GT(jumps[0].jumpForce, 0.98f);
    EXPECT_EQ(button->jumpStartButtonState, JumpStartButtonState::released);
    EXPECT_EQ(button->customButtonState, CustomButtonState::hovered);
}

}  // namespace
