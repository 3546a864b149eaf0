/*
 * Checks timed screens in process: it loads a scene, advances the clock to a chosen moment,
 * inspects the animation or the rendered picture there, and then runs on until the menu is the
 * active scene. The order matters, since the objects under test belong to a scene that is replaced
 * when the menu opens.
 */
#include <gtest/gtest.h>

#include "e2e/HeadlessGameTest.h"
#include "platform/animation/Animator.h"
#include "platform/input/Replay.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace {

class StartupTest : public HeadlessGameTest {
protected:
    // Counts pixels in the rectangle from (x0, y0) up to but not including (x1, y1), which must
    // lie inside the image. Each channel may differ by at most 11, so a wanted red of 27 accepts
    // 16 to 38; this lets slightly blended pixels count. Alpha is ignored.
    static int CountNear(const Image& image, Rgba8 colour, int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Rgba8 p = image.At(x, y);
                if (std::abs(p.r - colour.r) < 12 && std::abs(p.g - colour.g) < 12 &&
                    std::abs(p.b - colour.b) < 12)
                    ++count;
            }
        return count;
    }
};

TEST_F(StartupTest, TheStartUpSceneShowsTheSplashAndEndsInTheMenuByItself) {
    LogCapture log;
    std::string error;
    ASSERT_TRUE(SceneManager::LoadSceneNow(SceneManager::buildList().front(), &error)) << error;
    GameObject* splashRoot = GameObject::Find("Splash");
    ASSERT_NE(splashRoot, nullptr);
    // Kept as a Ref so that the check after the first second can tell whether the animator is
    // still there.
    Ref<Animator> animator = splashRoot->GetComponent<Animator>();
    RunFor(1.0);
    ASSERT_TRUE(animator) << "the two-second splash ended within a second: do animators advance "
                             "more than once a frame (an AnimationSystem installed twice)?";
    ASSERT_TRUE(animator->IsInState("splash"));
    // The tolerance of 0.02 is 0.04 s of the two-second splash.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 0.02f)
        << "one second into the two-second splash";
    std::optional<Image> splash = render->LastFrame();
    ASSERT_TRUE(splash);
    // The title in the figure's dark ink across the upper middle, the orange line under it.
    EXPECT_GT(CountNear(*splash, {0x1B, 0x1C, 0x20, 255}, 380, 90, 900, 210), 5000);
    // The rectangle holds 280 by 25, or 7000 pixels, so 500 asks for a visible line without fixing
    // its exact shape.
    EXPECT_GT(CountNear(*splash, {0xFF, 0x8C, 0x42, 255}, 500, 220, 780, 245), 500);

    // Brings the total to five seconds, leaving three after the splash for the change to the menu.
    RunFor(4.0);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "menu");
    EXPECT_EQ(log.Count(LogLevel::info, "Animation Done"), 1);
    for (const LogLine& line : log.lines()) EXPECT_NE(line.level, LogLevel::error) << line.text;
}

// What the README's screenshot of the cover shows: the demo's Play button, pressed by the
// replay, fades the cover in; at frame 23 it is half there, and the menu follows.
TEST_F(StartupTest, TheCoverDemoReplayFadesTheCoverHalfWayAtFrame23) {
    std::string error;
    ASSERT_TRUE(SceneManager::LoadSceneNow("CoverDemo", &error)) << error;
    std::optional<Replay> replay =
        Replay::Load(std::string(STICKFALL_SOURCE_DIR) + "/replays/cover_demo.json", &error);
    ASSERT_TRUE(replay) << error;
    GameObject* cover = GameObject::Find("SceneTransitionCanvas");
    ASSERT_NE(cover, nullptr);
    // Input is queued for the coming frame before Step runs it. The last pass starts at frame
    // count 22, queues frame 23 and ends the loop there.
    while (Time::frameCount() < 23) {
        ASSERT_TRUE(replay->QueueFrame(Time::frameCount() + 1, &error)) << error;
        Step(1);
    }
    EXPECT_NEAR(cover->GetComponent<CanvasGroup>()->alpha, 0.5f, 0.01f)
        << "0.2 s into the cover's 0.4 s fade";
    // About 0.2 s of the fade is left, so half a second also leaves room for the menu to load.
    RunFor(0.5);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "menu");
}

}  // namespace
