/*
 * Checks when CoroutineManager runs what it is given: after a number of frames, after game or real
 * seconds, or as a loop stepped once per frame. The tests schedule lambdas that record their
 * calls, then advance the engine with Step or RunFor and compare.
 */
#include <gtest/gtest.h>

#include "game/CoroutineManager.h"
#include "platform/time/Time.h"
#include "support/EngineTest.h"

namespace {

class CoroutineManagerTest : public EngineTest {};

TEST_F(CoroutineManagerTest, RunActionByTicks) {
    CoroutineManager* m = CoroutineManager::instance();
    int calls = 0;
    m->RunAction([&] { ++calls; }, 0);
    EXPECT_EQ(calls, 1) << "zero ticks runs within the call";
    m->RunAction([&] { ++calls; }, -3);
    EXPECT_EQ(calls, 2);
    int at = -1;
    m->RunAction([&] { at = Time::frameCount(); }, 2);
    int start = Time::frameCount();
    Step(1);
    EXPECT_EQ(at, -1);
    Step(1);
    EXPECT_EQ(at, start + 2);
}

TEST_F(CoroutineManagerTest, DelaysInGameAndRealTime) {
    CoroutineManager* m = CoroutineManager::instance();
    Time::setTimeScale(0.5f);
    float gameDone = -1, realDone = -1;
    m->RunAction([&] { gameDone = Time::realtimeSinceStartup(); }, 0.5f);
    m->RunActionNonDeltaTime([&] { realDone = Time::realtimeSinceStartup(); }, 0.5f);
    RunFor(2.0);
    // A delay can end only on a frame, so one frame of 1/60 s is allowed, plus rounding.
    EXPECT_NEAR(realDone, 0.5f, 1.0f / 60 + 1e-4);
    EXPECT_NEAR(gameDone, 1.0f, 1.0f / 60 + 1e-4) << "half speed: 0.5 s of game time is 1 s";
}

TEST_F(CoroutineManagerTest, StoppingTheManagerCancelsEverythingPending) {
    CoroutineManager* m = CoroutineManager::instance();
    int calls = 0;
    // The literal's type picks the overload: 0.1f is seconds of game time, 3 is frames.
    m->RunAction([&] { ++calls; }, 0.1f);
    m->RunAction([&] { ++calls; }, 3);
    m->RunActionNonDeltaTime([&] { ++calls; }, 0.1f);
    m->StopAllRoutines();
    RunFor(1.0);
    EXPECT_EQ(calls, 0);
}

TEST_F(CoroutineManagerTest, WhileLoopIsBuiltNotStartedAndStepsOncePerFrame) {
    CoroutineManager* m = CoroutineManager::instance();
    std::vector<float> seen;
    Routine loop = CoroutineManager::whileLoop(
        0, [](float p) { return p < 3; }, [](float p) { return p + 1; },
        [&](float p) { seen.push_back(p); });
    Step(2);
    EXPECT_TRUE(seen.empty());
    m->StartRoutine(std::move(loop));
    // Starting the routine runs its first pass within the call, before a frame has gone by.
    EXPECT_EQ(seen, std::vector<float>({0}));
    Step(5);
    EXPECT_EQ(seen, std::vector<float>({0, 1, 2}));
    // The value 3 fails the condition, and the finished loop leaves the scheduler.
    EXPECT_EQ(World::instance().routines().count(), 0u);
}

}  // namespace
