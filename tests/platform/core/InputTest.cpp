/*
 * Feeds window events into Input and checks what game code can poll afterwards. A test queues
 * events, runs a frame with Step or Input::BeginFrame, and then reads the state, because queued
 * events are taken in when a frame begins. Downs, ups, movement and scroll describe a single
 * frame, so the number and order of the steps between checks matter, while held buttons and keys
 * last until a release or a loss of focus.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "support/EngineTest.h"

namespace {

class InputTest : public EngineTest {
protected:
    static void Pointer(InputEvent::Kind kind, float x, float y) {
        // Value-initialised, so the fields not set here are zero.
        InputEvent e{};
        e.kind = kind;
        e.position = {x, y};
        Input::Queue(e);
    }
};

TEST_F(InputTest, PrimaryPointerReadsAsMouseAndTouch) {
    Pointer(InputEvent::Kind::pointer_down, 100, 50);
    Step(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::began);
    Pointer(InputEvent::Kind::pointer_move, 130, 50);
    Step(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::moved);
    // The pointer went 30 units to the right, from 100 to 130, and the axis reports a tenth of
    // that.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    // A frame without events: the touch is still held but no longer moving, and the axis falls
    // back to 0.
    Step(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::stationary);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    Pointer(InputEvent::Kind::pointer_up, 130, 50);
    Step(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::ended);
    // An ended touch stays readable for the frame of its release and is gone in the next.
    Step(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, FirstFingerIsTheMouseToo) {
    InputEvent down{};
    down.kind = InputEvent::Kind::touch_down;
    down.finger = 0;
    down.position = {10, 20};
    Input::Queue(down);
    InputEvent second = down;
    second.finger = 1;
    second.position = {300, 20};
    Input::Queue(second);
    Step(1);
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The mouse stays with finger 0 at (10, 20), although finger 1 was queued later.
    EXPECT_EQ(Input::mousePosition(), glm::vec3(10, 20, 0));
}

TEST_F(InputTest, KeysGoDownOnceAndUpOnce) {
    InputEvent e{};
    e.kind = InputEvent::Kind::key_down;
    e.key = KeyCode::Escape;
    Input::Queue(e);
    Step(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Input::Queue(e);  // key repeat from the window
    Step(1);
    // The key was already held, so another key_down is no new press; GetKeyDown tells of the
    // change, GetKey of the state.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    e.kind = InputEvent::Kind::key_up;
    Input::Queue(e);
    Step(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::KeyFromName("Escape"), KeyCode::Escape);
    EXPECT_EQ(Input::KeyFromName("Nope"), KeyCode::none);
}

TEST_F(InputTest, LosingFocusLetsGoOfHeldKeysAndIsSeenForOneFrame) {
    InputEvent e{};
    e.kind = InputEvent::Kind::key_down;
    e.key = KeyCode::Space;
    Input::Queue(e);
    Step(1);
    EXPECT_EQ(Input::lastKeyDevice(), InputSnapshot::Device::keyboard);
    // No key_up is queued in this test: the focus event alone has to release Space.
    InputEvent lost{};
    lost.kind = InputEvent::Kind::focus_lost;
    Input::Queue(lost);
    Step(1);
    EXPECT_TRUE(Input::focusLost());
    EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "its release went to another window";
    // The forced release looks like an ordinary one, so code waiting for the key to come up still
    // sees it.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    Step(1);
    EXPECT_FALSE(Input::focusLost());
}

TEST_F(InputTest, ControllerButtonsAreKeysOfTheirOwnWithNames) {
    InputEvent e{};
    e.kind = InputEvent::Kind::key_down;
    e.key = KeyCode::PadA;
    Input::Queue(e);
    Step(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::PadA));
    EXPECT_EQ(Input::lastKeyDevice(), InputSnapshot::Device::pad);
    // Every key has a distinct name a replay can use.
    for (int k = 1; k < static_cast<int>(KeyCode::count); ++k) {
        const auto key = static_cast<KeyCode>(k);
        // If two keys shared a name, one of them would come back as the other here.
        EXPECT_EQ(Input::KeyFromName(Input::KeyName(key)), key) << Input::KeyName(key);
    }
    EXPECT_EQ(Input::KeyFromName("1"), KeyCode::Digit1);
    EXPECT_FALSE(IsPadKey(KeyCode::Digit3));
    EXPECT_TRUE(IsPadKey(KeyCode::PadRight));
}

}  // namespace

namespace {

TEST_F(InputTest, WheelStepsAddUpForOneFrame) {
    for (float steps : {1.0f, 2.0f}) {
        InputEvent wheel{InputEvent::Kind::scroll};
        wheel.scroll = {0.0f, steps};
        Input::Queue(wheel);
    }
    // Both events fall into this frame, 1 + 2 = 3; the next call finds none queued and starts
    // again from 0.
    Input::BeginFrame();
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0.0f, 3.0f));
    Input::BeginFrame();
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0.0f));
}

}  // namespace
