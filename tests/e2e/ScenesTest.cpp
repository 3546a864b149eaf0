#include <gtest/gtest.h>

#include "app/ComponentTypes.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineTest.h"

namespace {

class ScenesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterAllComponentTypes();
    }
};

TEST_F(ScenesTest, EverySceneOfTheBuildListLoadsAndRuns) {
    const auto& scenes = SceneManager::buildList();
    ASSERT_EQ(scenes.size(), 53u);
    for (const std::string& name : scenes) {
        SCOPED_TRACE(name);
        LogCapture log;
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(name, &error)) << error;
        Step(30);
        for (const LogLine& line : log.lines())
            EXPECT_NE(line.level, LogLevel::error) << line.text;
    }
}

}  // namespace
