/*
 * Drives the shared slow-motion manager frame by frame and checks the phase and time scale it
 * reports. A request gives the slowest scale, then the seconds of the way in, the hold and the way
 * out, with an optional condition that ends the hold. The state goes from transitionIn through
 * duration and transitionOut back to none, timed in real seconds that stop counting during a
 * pause. The fixture starts the engine and registers the player components before it fetches the
 * manager.
 */
#include <gtest/gtest.h>

#include "platform/time/Time.h"
#include "player/PlayerRegistration.h"
#include "player/SlowmotionManager.h"
#include "support/EngineTest.h"

namespace {

class SlowmotionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterPlayerComponents();
        manager = SlowmotionManager::instance();
    }
    // Real seconds until the slow motion is over, stepping 1/60 s frames.
    double RunUntilOver(double limit = 10) {
        // The limit ends the loop if a slow motion never finishes, so a failure shows as a time of
        // about 10 s instead of a hang.
        double t = 0;
        while (manager->isRunningSlowmotion && t < limit) {
            Step(1);
            t += 1.0 / 60;
        }
        return t;
    }
    SlowmotionManager* manager = nullptr;
};

TEST_F(SlowmotionTest, DeathShotPhasesAndDuration) {
    manager->CreateSlowmotion({0.1f, 0.2f, 0.6f, 0.4f});
    EXPECT_TRUE(manager->isRunningSlowmotion);
    EXPECT_EQ(manager->state, SlowmotionState::transitionIn);
    RunFor(0.1);
    EXPECT_LT(Time::timeScale(), 1.0f);
    EXPECT_GT(Time::timeScale(), 0.1f);
    // Now 0.3 s in, past the 0.2 s way in; the hold lasts until 0.8 s and the way out until 1.2 s.
    RunFor(0.2);
    EXPECT_EQ(manager->state, SlowmotionState::duration);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    RunFor(0.6);
    EXPECT_EQ(manager->state, SlowmotionState::transitionOut);
    double rest = RunUntilOver();
    double total = 0.9 + rest;
    EXPECT_GE(total, 1.2 - 1e-6);
    EXPECT_LE(total, 1.2 + 3.0 / 60 + 1e-6) << "at most a frame per phase";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(manager->state, SlowmotionState::none);
}

TEST_F(SlowmotionTest, APauseHoldsTheSlowMotionWhereItWas) {
    manager->CreateSlowmotion({0.1f, 0.2f, 0.6f, 0.4f});
    RunFor(0.25);  // in the hold, about 0.55 s of it left
    ASSERT_EQ(manager->state, SlowmotionState::duration);
    Time::setPaused(true);
    // Three seconds is more than the 0.95 s left, so a timer that ran on through the pause would
    // have finished.
    RunFor(3.0);
    EXPECT_EQ(manager->state, SlowmotionState::duration) << "the hold waits for the player";
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    Time::setPaused(false);
    // What was left of it: the rest of the hold and the way out.
    EXPECT_NEAR(RunUntilOver(), 1.2 - 0.25, 3.0 / 60);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(SlowmotionTest, SecondRequestIsRefusedAndTheFirstRunsOn) {
    manager->CreateSlowmotion({0.1f, 0.2f, 0.6f, 0.4f});
    RunFor(0.5);
    LogCapture log;
    // This request has scale 0.05 and a condition that is already true, so accepting it would
    // change the scale checked below.
    manager->CreateSlowmotion({0.05f, 0.5f, 0, 0.5f, [] { return true; }});
    EXPECT_EQ(log.Count("Can't start new slowmotion before completing previous!"), 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f) << "the running one is unaffected";
    RunUntilOver();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(SlowmotionTest, StopRestoresScaleOneAndAllowsANewOneAtOnce) {
    Time::setTimeScale(0.5f);
    manager->CreateSlowmotion({0.1f, 0.2f, 5, 0.4f});
    RunFor(0.4);
    manager->StopSlowmotion();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "1, not the scale from before";
    EXPECT_FALSE(manager->isRunningSlowmotion);
    EXPECT_EQ(manager->state, SlowmotionState::none);
    LogCapture log;
    manager->CreateSlowmotion({0.1f, 0.2f, 0.1f, 0.1f});
    EXPECT_TRUE(manager->isRunningSlowmotion);
    EXPECT_EQ(log.Count("Can't start new slowmotion before completing previous!"), 0);
    manager->StopSlowmotion();
    manager->StopSlowmotion();  // a second stop does nothing
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(SlowmotionTest, ConditionEndsTheHoldCheckingOncePerFrame) {
    int checks = 0;
    bool open = false;
    // With a hold of 0 s and a condition, the hold lasts until the condition returns true.
    manager->CreateSlowmotion({0.1f, 0.2f, 0, 0.5f, [&] {
                                   ++checks;
                                   return open;
                               }});
    RunFor(0.25);
    EXPECT_EQ(manager->state, SlowmotionState::duration);
    int before = checks;
    Step(10);
    EXPECT_EQ(checks - before, 10);
    open = true;
    Step(1);
    EXPECT_EQ(manager->state, SlowmotionState::transitionOut);
}

TEST_F(SlowmotionTest, AlreadyTrueConditionEndsTheHoldOnTheNextFrame) {
    manager->CreateSlowmotion({0.1f, 0.2f, 0, 0.5f, [] { return true; }});
    while (manager->state == SlowmotionState::transitionIn) Step(1);
    // Even a condition that is true from the start leaves the hold one frame.
    EXPECT_EQ(manager->state, SlowmotionState::duration);
    Step(1);
    EXPECT_EQ(manager->state, SlowmotionState::transitionOut);
}

}  // namespace
