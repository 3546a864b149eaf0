#include <gtest/gtest.h>

#include "game/GameRegistration.h"
#include "game/LoadNextScene.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/app/Engine.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineTest.h"

namespace {

class LoadNextSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The scenes have cameras and sprites too.
        RegisterGameComponents();
        // The shipped menu holds the menu screens of a higher layer than this program links.
        UseSceneStandIns({{"menu", R"({"objects": [{"name": "Menu stand-in"}]})"}});
        Engine::instance().AddSystem(std::make_unique<AnimationSystem>());
        // A rate other than the 60 expected later, so the test can tell that adding the component
        // set it.
        Application::setTargetFrameRate(30);
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The engine instance is shared between tests, so a system left in it would still be there
        // when the next SetUp adds another.
        Engine::instance().RemoveSystems();
        Application::setTargetFrameRate(60);
    }
};

TEST_F(LoadNextSceneTest, HoldsTheNextSceneBackUntilAnimationDone) {
    GameObject* go = GameObject::Create("Splash");
    LoadNextScene* loader = go->AddComponent<LoadNextScene>();
    EXPECT_EQ(Application::targetFrameRate(), 60) << "set at creation";
    LogCapture log;
    Step(1);
    ASSERT_NE(loader->loadSceneAsync, nullptr) << "the load starts on the first frame";
    EXPECT_EQ(log.Count(LogLevel::warning, "LoadNextScene has no animation to play"), 1);
    RunFor(5);
    EXPECT_FLOAT_EQ(loader->loadSceneAsync->progress(), 0.9f);
    EXPECT_FALSE(loader->loadSceneAsync->isDone());
    EXPECT_NE(SceneManager::GetActiveScene().name, "menu");

    // A shared copy keeps the operation readable even if the loader goes away with its scene in
    // the step below.
    std::shared_ptr<AsyncOperation> load = loader->loadSceneAsync;
    loader->AnimationDone();
    EXPECT_EQ(log.Count(LogLevel::info, "Animation Done"), 1);
    Step(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, SceneManager::buildList()[1]);
}

// The start-up scene as shipped: its splash clip ends with the event that calls AnimationDone.
TEST_F(LoadNextSceneTest, TheSplashEndsWithAnimationDoneAndTheMenu) {
    LogCapture log;
    std::string error;
    ASSERT_TRUE(SceneManager::LoadSceneNow(SceneManager::buildList()[0], &error)) << error;
    EXPECT_EQ(Application::targetFrameRate(), 60);
    // The event has to fall between 1.5 s and 2.5 s: no message at the first check, exactly one at
    // the second.
    RunFor(1.5);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0) << "the splash is still playing";
    EXPECT_EQ(log.Count("Animation Done"), 0);
    RunFor(1.0);
    EXPECT_EQ(log.Count(LogLevel::info, "Animation Done"), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "menu");
    for (const LogLine& line : log.lines()) EXPECT_NE(line.level, LogLevel::error) << line.text;
}

}  // namespace
