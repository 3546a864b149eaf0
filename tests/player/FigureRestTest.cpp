#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "player/FigureRest.h"

namespace {

constexpr float kStep = 0.02f;  // one physics step

// Steps a fresh watch `steps` times at `speed`; the step (1-based) that reported, or 0.
int StepsUntilRest(FigureRest& rest, float speed, int steps) {
    for (int i = 1; i <= steps; ++i)
        if (rest.Step(speed, kStep)) return i;
    return 0;
}

}  // namespace

TEST(FigureRestTest, TheFastestLimbDecidesAgainstTheThresholdForTwoSeconds) {
    struct Case {
        float speed;
        int reportedOnStep;  // 0: never within 5 s
    };
    const Case cases[] = {
        {0.0f, 100},                                // lying dead still: exactly 2 s
        {FigureRest::restSpeed * 0.99f, 100},       // just under the threshold still rests
        {FigureRest::restSpeed, 0},                 // at the threshold it is moving
        {2.0f, 0},                                  // sliding along
        {std::numeric_limits<float>::quiet_NaN(), 0},  // lost by the physics, not at rest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        FigureRest rest;
        EXPECT_EQ(StepsUntilRest(rest, c.speed, 250), c.reportedOnStep);
    }
}

TEST(FigureRestTest, MovingAgainStartsTheCountAfreshAndTheRestIsReportedOnce) {
    FigureRest rest;
    EXPECT_EQ(StepsUntilRest(rest, 0.1f, 99), 0);  // 1.98 s still
    EXPECT_FALSE(rest.Step(1.0f, kStep));           // a twitch
    EXPECT_EQ(rest.restedFor(), 0.0f);
    EXPECT_EQ(StepsUntilRest(rest, 0.1f, 250), 100);
    EXPECT_FALSE(rest.Step(0.0f, kStep)) << "one report per attempt";
    EXPECT_EQ(StepsUntilRest(rest, 0.0f, 250), 0);
    rest.Reset();
    EXPECT_EQ(StepsUntilRest(rest, 0.0f, 250), 100) << "a new attempt can rest again";
}

TEST(FigureRestTest, PausedStepsOfNoTimeDoNotCount) {
    FigureRest rest;
    for (int i = 0; i < 500; ++i) EXPECT_FALSE(rest.Step(0.0f, 0.0f));
    EXPECT_EQ(StepsUntilRest(rest, 0.0f, 250), 100);
}
