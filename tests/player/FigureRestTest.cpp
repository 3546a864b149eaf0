#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "player/FigureRest.h"

namespace {

constexpr float kStep = 0.02f;  // one physics step

// Three limbs; the last one drifts along x at `speed` m/s while the other two stay, and all
// of them tremble by a couple of centimetres each step, as a ragdoll lying on a block does.
std::vector<glm::vec2> Limbs(int step, float speed) {
    const float tremble = (step % 2 == 0 ? 0.02f : -0.02f);
    return {{0.0f + tremble, 0.3f}, {0.4f, 0.3f - tremble}, {0.8f + speed * kStep * step, 0.3f}};
}

// The step (1-based) on which the watch reported within `steps`, or 0.
int StepsUntilRest(FigureRest& rest, float speed, int steps, int firstStep = 0) {
    for (int i = 1; i <= steps; ++i)
        if (rest.Step(Limbs(firstStep + i, speed), kStep)) return i;
    return 0;
}

}  // namespace

TEST(FigureRestTest, ALimbDriftingFasterThanTheRadiusInTwoSecondsKeepsTheAttemptGoing) {
    const float limit = FigureRest::restRadius / FigureRest::restSeconds;  // 0.15 m/s
    struct Case {
        float speed;
        int reportedOnStep;  // 0: never within 10 s
    };
    const Case cases[] = {
        {0.0f, 101},          // trembling in place: the first step sets the anchors
        {limit * 0.9f, 101},  // creeping a little slower than the threshold still rests
        {limit * 1.1f, 0},    // a little faster is moving
        {2.0f, 0},            // sliding along
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        FigureRest rest;
        EXPECT_EQ(StepsUntilRest(rest, c.speed, 500), c.reportedOnStep);
    }
}

TEST(FigureRestTest, MovingAgainStartsTheCountAfreshAndTheRestIsReportedOnce) {
    FigureRest rest;
    EXPECT_EQ(StepsUntilRest(rest, 0.0f, 100), 0);  // 1.98 s still
    std::vector<glm::vec2> kicked = Limbs(0, 0.0f);
    kicked[1].y += 0.5f;  // one limb kicked away
    EXPECT_FALSE(rest.Step(kicked, kStep));
    EXPECT_EQ(rest.restedFor(), 0.0f);
    // Back where it was is again half a metre from where the count now began.
    EXPECT_EQ(StepsUntilRest(rest, 0.0f, 250), 101);
    EXPECT_FALSE(rest.Step(Limbs(0, 0.0f), kStep)) << "one report per attempt";
    rest.Reset();
    EXPECT_EQ(StepsUntilRest(rest, 0.0f, 250), 101) << "a new attempt can rest again";
}

TEST(FigureRestTest, StepsOfNoTimeAndLostPositionsNeverCountAsRest) {
    FigureRest rest;
    for (int i = 0; i < 500; ++i) EXPECT_FALSE(rest.Step(Limbs(i, 0.0f), 0.0f)) << "paused";
    std::vector<glm::vec2> lost = Limbs(0, 0.0f);
    lost[2].x = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < 500; ++i) EXPECT_FALSE(rest.Step(lost, kStep));
    EXPECT_EQ(StepsUntilRest(rest, 0.0f, 250), 101);
}
