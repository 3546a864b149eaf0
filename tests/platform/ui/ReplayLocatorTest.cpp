/*
 * Parses a short replay that names elements instead of positions and plays it against a scaled
 * canvas, checking that the press lands on the button and that a hidden element is refused. The
 * fixture hands UIGeometry's lookup to Replay, which needs it to turn a name into a place on the
 * screen.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/input/Replay.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIFixture.h"
#include "platform/ui/UIGeometry.h"

namespace {

// The program installs the user interface's locator at start; so does this fixture.
class ReplayLocatorTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Replay::SetElementLocator(&UIGeometry::FindElementCenter);
    }
    void TearDown() override {
        // The locator belongs to Replay as a whole and not to this fixture, so it is taken out
        // again before the base tears the scene down; otherwise it would carry over into later
        // tests.
        Replay::SetElementLocator(nullptr);
        UITest::TearDown();
    }
};

// A replay presses elements by name: the user interface tells it where they are now.
TEST_F(ReplayLocatorTest, ReplaysPressElementsByName) {
    Canvas* canvas = MakeCanvas("Canvas", 0, true);
    GameObject* play = GameObject::Create("PlayButton");
    play->transform()->SetParent(canvas->transform(), false);
    // Anchored at the lower right corner of the canvas and 300 to the left of it, so its centre
    // depends on the canvas width.
    play->AddComponent<RectTransform>()->Set({1, 0}, {1, 0}, {-300, 150}, {300, 150});
    AddImage(play, 0xFF8C42);
    int clicks = 0;
    play->AddComponent<Button>()->onClick().AddListener(Callback<>::From([&] { ++clicks; }));
    GameObject* hidden = MakeElement("Hidden", canvas->gameObject(), {0, 0}, {10, 10});
    hidden->SetActive(false);

    std::string error;
    auto replay = Replay::Parse(R"({"events": [
        {"frame": 2, "pointer": "down", "element": "PlayButton"},
        {"frame": 3, "pointer": "up", "element": "PlayButton"},
        {"frame": 4, "pointer": "down", "element": "Hidden"}]})",
                                "test replay", &error);
    ASSERT_TRUE(replay) << error;
    // This is frame 1, which has no events; the loop then queues each frame's events before
    // stepping it.
    Step(1);
    for (int frame = 2; frame <= 3; ++frame) {
        ASSERT_TRUE(replay->QueueFrame(frame, &error)) << error;
        Step(1);
    }
    // (1920 - 300, 150) in reference pixels is (1080, 100) on a 1280 × 720 screen.
    EXPECT_NEAR(Input::mousePosition().x, 1080.0f, 1e-3f);
    EXPECT_NEAR(Input::mousePosition().y, 100.0f, 1e-3f);
    EXPECT_EQ(clicks, 1);

    // An inactive element cannot be located, so queueing fails, and the message has to name the
    // element.
    EXPECT_FALSE(replay->QueueFrame(4, &error));
    EXPECT_NE(error.find("\"Hidden\""), std::string::npos) << error;
}

}  // namespace
