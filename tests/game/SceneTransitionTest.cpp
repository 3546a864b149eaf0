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
        // The shipped menu holds the menu screens of a higher layer than this program links.
        UseSceneStandIns({{"menu", R"({"objects": [{"name": "Menu stand-in"}]})"}});
        Engine::instance().AddSystem(std::make_unique<AnimationSystem>());
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow("Editor_0", &error)) << error;
    }
    void TearDown() override {
        EngineTest::TearDown();
        Engine::instance().RemoveSystems();
    }

    static float CoverAlpha(SceneTransitionCanvas* canvas) {
        return canvas->GetComponent<CanvasGroup>()->alpha;
    }
    static bool CoverShown(SceneTransitionCanvas* canvas) {
        return canvas->transform()->Find("Cover")->gameObject()->activeSelf();
    }
};

TEST_F(SceneTransitionTest, TheFirstUseMakesOneCoverThatOutlivesSceneLoads) {
    SceneTransitionCanvas* cover = SceneTransitionCanvas::instance();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->gameObject()->sceneHandle(), -1);
    EXPECT_EQ(SceneTransitionCanvas::instance(), cover);
    std::string error;
    ASSERT_TRUE(SceneManager::LoadSceneNow("menu", &error)) << error;
    EXPECT_EQ(SceneTransitionCanvas::instance(), cover);
    EXPECT_EQ(FindObjectsOfType<SceneTransitionCanvas>().size(), 1u);
}

TEST_F(SceneTransitionTest, TheCoverFadesInAndOutByItsTwoStates) {
    SceneTransitionCanvas* cover = SceneTransitionCanvas::instance();
    Step(2);
    EXPECT_FLOAT_EQ(CoverAlpha(cover), 0);
    EXPECT_FALSE(CoverShown(cover));

    cover->EnableTransition();
    EXPECT_TRUE(cover->transitionEnabled());
    EXPECT_TRUE(cover->animator->IsInState("transition-enable"));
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
    Time::setTimeScale(0);
    cover->LoadScene("menu");
    RunFor(10);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Editor_0");
}

TEST_F(SceneTransitionTest, AMissingTemplateIsAnErrorAndNoCover) {
    TempFolder empty;
    Assets::setRoot(empty.path());
    LogCapture log;
    EXPECT_EQ(SceneTransitionCanvas::instance(), nullptr);
    EXPECT_TRUE(log.Contains("UI/SceneTransitionCanvas"));
}

}  // namespace
