/*
 * Loads two complete demo scenes and checks what the figure in each has done as simulated time
 * passes. The tests alternate runs of the clock with checks, so each check happens at the sum of
 * the runs before it: in the jumping demo at 1.5, 2.9, 4.0 and 9.0 seconds. Changing one duration
 * therefore shifts every later check in that test.
 */
#include <string>

#include <gtest/gtest.h>

#include "StickmanFixture.h"
#include "platform/scene/SceneManager.h"

namespace {

class DemoSceneTest : public StickmanTest {
protected:
    StickmanPhysicsAnimation* Load(const std::string& scene) {
        std::string error;
        // A failed load is reported here with its error text but does not end the test, so callers
        // assert that the returned figure is not null before using it.
        EXPECT_TRUE(SceneManager::LoadSceneNow(scene, &error)) << error;
        return FindObjectOfType<StickmanPhysicsAnimation>();
    }
};

TEST_F(DemoSceneTest, TheFigureStandsJumpsAndWorksThroughItsStunts) {
    LogCapture log;
    StickmanPhysicsAnimation* figure = Load("StickmanDemo");
    ASSERT_NE(figure, nullptr);
    StickmanAnimationController* animation = figure->animationController.get();
    RunFor(1.5);
    EXPECT_FALSE(figure->physicsController->gameObject()->activeInHierarchy()) << "still standing";
    RunFor(1.4);
    EXPECT_TRUE(figure->physicsController->gameObject()->activeInHierarchy()) << "launched";
    EXPECT_EQ(animation->lastPlayedStuntAnimation, "stunt_star_0");
    RunFor(1.1);
    EXPECT_EQ(animation->lastPlayedStuntAnimation, "stunt_twine_0");
    RunFor(5.0);
    const std::string next = animation->lastPlayedStuntAnimation;
    EXPECT_TRUE(next == "stunt_flip_0" || next == "stunt_half_0" || next == "stunt_yoga_0")
        << next << ": it stood up and jumped again, on with the next stunts";
    for (const LogLine& line : log.lines()) EXPECT_NE(line.level, LogLevel::error) << line.text;
}

TEST_F(DemoSceneTest, TheFallingFigureEndsUpLying) {
    StickmanPhysicsAnimation* figure = Load("StickmanFallDemo");
    ASSERT_NE(figure, nullptr);
    RunFor(4.0);
    StickmanPhysicsController* physics = figure->physicsController.get();
    EXPECT_GT(physics->GetGroundedLimbsCount(), 4);
    StickmanPhysicsLimb* head = StickmanSkeletonUtils::GetSkeletonPhysicsLimb(physics, "head");
    EXPECT_LT(head->transform()->position().y, 0.5f) << "the head is down on the ground";
}

}  // namespace
