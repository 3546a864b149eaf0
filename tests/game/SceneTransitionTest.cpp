#include <gtest/gtest.h>

#include "game/GameRegistration.h"
#include "game/SceneTransitionCanvas.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/resources/Assets.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "support/EngineTest.h"

namespace {

class SceneTransitionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The scenes have cameras and sprites too.
        RegisterGameComponents();
        // The shipped menu and editor hold screens of higher layers than this program links.
        UseSceneStandIns({{"menu", R"({"objects": [{"name": "Menu stand-in"}]})"},
                          {"Editor_0", R"({"objects": [{"name": "Editor stand-in"}]})"}});
        Engine::instance().AddSystem(std::make_unique<AnimationSystem>());
        std::string error;
        // The tests below compare the active scene with Editor_0, so a failed load here must end
        // the set-up.
        ASSERT_TRUE(SceneManager::LoadSceneNow("Editor_0", &error)) << error;
    }
    void TearDown() override {
        EngineTest::TearDown();
        Engine::instance().RemoveSystems();
    }

    static float CoverAlpha(SceneTransitionCanvas* canvas) {
        return canvas->GetComponent<CanvasGroup>()->alpha;
    }
    // The cover's template must hold a child named Cover, since the result of Find is used
    // directly. It is that child's own flag that is read, not the canvas object's.
    static bool CoverShown(SceneTransitionCanvas* canvas) {
        return canvas->transform()->Find("Cover")->gameObject()->activeSelf();
    }
};

TEST_F(SceneTransitionTest, TheFirstUseMakesOneCoverThatOutlivesSceneLoads) {
    SceneTransitionCanvas* cover = SceneTransitionCanvas::instance();
    ASSERT_NE(cover, nullptr);
    // A scene handle of -1 marks an object that belongs to no loaded scene, which is why the menu
    // load below leaves the cover in place.
    EXPECT_EQ(cover->gameObject()->sceneHandle(), -1);
    EXPECT_EQ(SceneTransitionCanvas::instance(), cover);
    std::string error;
    ASSERT_TRUE(SceneManager::LoadSceneNow("menu", &error)) << error;
    EXPECT_EQ(SceneTransitionCanvas::instance(), cover);
    // The pointer comparison alone would miss a second cover that was made but not returned, so
    // the instances are counted too.
    EXPECT_EQ(FindObjectsOfType<SceneTransitionCanvas>().size(), 1u);
}

TEST_F(SceneTransitionTest, TheCoverFadesInAndOutByItsTwoStates) {
    SceneTransitionCanvas* cover = SceneTransitionCanvas::instance();
    // No transition has been asked for yet, so the animator's starting state must itself leave the
    // cover clear and its child inactive.
    Step(2);
    EXPECT_FLOAT_EQ(CoverAlpha(cover), 0);
    EXPECT_FALSE(CoverShown(cover));

    cover->EnableTransition();
    EXPECT_TRUE(cover->transitionEnabled());
    EXPECT_TRUE(cover->animator->IsInState("transition-enable"));
    // The wide bounds show that the alpha moves gradually without tying the test to the exact
    // curve. After 0.6 s in all it must have reached 1.
    RunFor(0.1);
    float partway = CoverAlpha(cover);
    EXPECT_GT(partway, 0.1f);
    EXPECT_LT(partway, 0.9f);
    EXPECT_TRUE(CoverShown(cover));
    RunFor(0.5);
    EXPECT_FLOAT_EQ(CoverAlpha(cover), 1);

    cover->DisableTransition();
    EXPECT_FALSE(cover->transitionEnabled());
    EXPECT_TRUE(cover->animator->IsInState("transition-disable"));
    RunFor(0.5);
    EXPECT_FLOAT_EQ(CoverAlpha(cover), 0);
    EXPECT_FALSE(CoverShown(cover)) << "a hidden cover takes no presses";
}

TEST_F(SceneTransitionTest, LoadSceneWaitsHalfASecondOfGameTimeUnderTheCover) {
    SceneTransitionCanvas* cover = SceneTransitionCanvas::instance();
    // The wait counts scaled time. At half speed 0.95 s gives 0.475 s, just short of the half
    // second, and 0.1 s more gives 1.05 * 0.5 = 0.525 s, just past it.
    Time::setTimeScale(0.5f);
    cover->LoadScene("menu");
    EXPECT_TRUE(cover->transitionEnabled());
    RunFor(0.95);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Editor_0") << "0.475 s of game time";
    RunFor(0.1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "menu");
    EXPECT_FLOAT_EQ(CoverAlpha(cover), 1) << "the new scene starts under the cover";
}

TEST_F(SceneTransitionTest, LoadSceneAtATimeScaleOfZeroNeverLoads) {
    SceneTransitionCanvas* cover = SceneTransitionCanvas::instance();
    // Each frame now adds 0 to game time, so the half-second wait cannot end however many real
    // seconds pass.
    Time::setTimeScale(0);
    cover->LoadScene("menu");
    RunFor(10);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Editor_0");
}

TEST_F(SceneTransitionTest, AMissingTemplateIsAnErrorAndNoCover) {
    // The asset root must change before the first access, because a cover that already exists
    // would be returned without its template being looked up.
    TempFolder empty;
    Assets::setRoot(empty.path());
    LogCapture log;
    EXPECT_EQ(SceneTransitionCanvas::instance(), nullptr);
    EXPECT_TRUE(log.Contains("UI/SceneTransitionCanvas"));
}

}  // namespace

namespace {

// A scene that cannot be read never leaves the player under the cover: the cover says so,
// then the game goes back to the menu (or, from the menu, simply lifts the cover).
class SceneLoadFailureTest : public SceneTransitionTest {
protected:
    void SetUp() override {
        SceneTransitionTest::SetUp();
        UseSceneStandIns({{"menu", R"({"objects": [{"name": "Menu stand-in"}]})"},
                          {"Editor_0", R"({"objects": [{"name": "Editor stand-in"}]})"},
                          {"Broken", R"({"objects": [{"components": [{"type": "Nope"}]}]})"}});
    }
};

TEST_F(SceneLoadFailureTest, TheCoverTellsThePlayerThenGoesBackToTheMenu) {
    struct Case {
        const char* from;
        const char* requested;
        const char* endsIn;
        bool coverLiftedHere;  // from the menu the cover lifts by itself
    };
    // Broken exists but asks for a component type that cannot be made, while NoSuchScene has
    // nothing behind its name. Both failures must end the same way; what differs is whether the
    // game starts in the menu.
    const Case cases[] = {
        {"Editor_0", "Broken", "menu", false},
        {"Editor_0", "NoSuchScene", "menu", false},
        {"menu", "Broken", "menu", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.requested);
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(c.from, &error)) << error;
        SceneTransitionCanvas* cover = SceneTransitionCanvas::instance();
        ASSERT_NE(cover, nullptr);
        ASSERT_NE(cover->loadingText, nullptr);
        // Read before the load, because the failure replaces this text. The last checks compare
        // against it to see that the wording is put back.
        const std::string loading = cover->loadingText->text();
        cover->LoadScene(c.requested);
        RunFor(0.7);  // the cover's delay, then the failed read
        EXPECT_EQ(SceneManager::GetActiveScene().name, c.from) << "the scene stays meanwhile";
        EXPECT_TRUE(cover->transitionEnabled());
        EXPECT_EQ(cover->loadingText->text(), SceneTransitionCanvas::kLoadFailedText);
        // The notice may have been up for as much as 0.2 s already, so its full time plus 0.2 s is
        // sure to run past its end.
        RunFor(SceneTransitionCanvas::loadFailedNoticeTime + 0.2);
        EXPECT_EQ(SceneManager::GetActiveScene().name, c.endsIn);
        EXPECT_EQ(cover->loadingText->text(), loading) << "the next load says Loading again";
        // Coming from Editor_0 the cover is still enabled once the menu is active, so true is
        // expected. Starting in the menu it has already been lifted, so false is.
        EXPECT_EQ(cover->transitionEnabled(), !c.coverLiftedHere);
        // The cover outlives scene loads, so it has to be lowered and fully faded here or the next
        // case would start with it up.
        cover->DisableTransition();
        RunFor(0.5);
    }
}

}  // namespace
