/*
 * Checks when a falling figure counts as lost. Launch takes the limb positions at take-off, and
 * Step compares the highest limb now with the highest one then. Step returns true when the whole
 * figure is more than fatalDepth lower, and only once per launch.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "player/FigureDeepFall.h"

namespace {

// A figure of three limbs whose highest one is at `top`.
std::vector<glm::vec2> FigureAt(float top) {
    // The highest limb sits in the middle, so looking at just the first or last would fail.
    return {{0.0f, top - 1.2f}, {0.2f, top}, {0.4f, top - 0.6f}};
}

}  // namespace

TEST(FigureDeepFallTest, OnlyAWholeFigureBelowTheFatalDepthUnderItsTakeOffFallsOut) {
    const float depth = FigureDeepFall::fatalDepth;
    struct Case {
        const char* what;
        std::vector<glm::vec2> limbs;
        bool fellOut;
    };
    // Three limbs are past the limit, but the added one is 0.1 above it.
    std::vector<glm::vec2> oneLimbStillUp = FigureAt(3.0f - depth - 0.5f);
    oneLimbStillUp.push_back({0.0f, 3.0f - depth + 0.1f});
    const Case cases[] = {
        {"on a lower ledge", FigureAt(3.0f - depth * 0.5f), false},
        {"just at the depth", FigureAt(3.0f - depth), false},
        {"just past it", FigureAt(3.0f - depth - 0.01f), true},
        {"one arm still above it", oneLimbStillUp, false},
        {"no limbs", {}, false},
        {"a limb lost to a broken step", {{0.0f, std::numeric_limits<float>::quiet_NaN()}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FigureDeepFall fall;
        fall.Launch(FigureAt(3.0f));
        EXPECT_EQ(fall.Step(c.limbs), c.fellOut);
    }
}

TEST(FigureDeepFallTest, AFallIsReportedOnceAndNothingBeforeTheFirstLaunch) {
    const std::vector<glm::vec2> deep = FigureAt(-100.0f);
    FigureDeepFall fall;
    EXPECT_FALSE(fall.Step(deep)) << "not launched yet";
    fall.Launch({});
    EXPECT_FALSE(fall.Step(deep)) << "a launch without limbs gives no height to fall from";
    fall.Launch(FigureAt(0.0f));
    EXPECT_TRUE(fall.Step(deep));
    EXPECT_FALSE(fall.Step(deep)) << "one report per attempt";
    // The figure is first 10 and then 16 below this take-off, so the test needs fatalDepth to lie
    // between the two.
    fall.Launch(FigureAt(-90.0f));
    EXPECT_FALSE(fall.Step(deep)) << "the next attempt counts from its own take-off";
    EXPECT_TRUE(fall.Step(FigureAt(-106.0f)));
}
