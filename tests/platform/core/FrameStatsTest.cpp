#include <gtest/gtest.h>

#include "platform/app/FrameStats.h"
#include "support/EngineTest.h"

namespace {

FrameStats::Frame Took(double seconds) {
    FrameStats::Frame f;
    f.total = seconds;
    return f;
}

}  // namespace

// Nearest-rank percentiles of the frame times: 1..100 ms in a shuffled order.
TEST(FrameStatsTest, PercentilesAreNearestRankOverEveryFrame) {
    FrameStats stats;
    EXPECT_EQ(stats.FrameTimePercentile(50), 0.0) << "no frames yet";
    for (int i = 0; i < 100; ++i) {
        int ms = (i * 37) % 100 + 1;  // every value 1..100 once
        stats.Record(Took(ms / 1000.0), i / 60.0);
    }
    struct Case {
        double percentile;
        double ms;
    };
    for (const Case& c : {Case{50, 50}, Case{95, 95}, Case{99, 99}, Case{100, 100}, Case{0, 1},
                          Case{0.5, 1}, Case{50.5, 51}}) {
        SCOPED_TRACE(c.percentile);
        EXPECT_NEAR(1e3 * stats.FrameTimePercentile(c.percentile), c.ms, 1e-3);
    }
    EXPECT_EQ(stats.frameCount(), 100u);
    EXPECT_NEAR(stats.Sum().total, 5.050, 1e-6);
}

// Frames per second come from the latest frames' end times, not from the frame times.
TEST(FrameStatsTest, FramesPerSecondFollowsTheLatestFrames) {
    FrameStats stats;
    stats.Record(Took(0.001), 0.0);
    EXPECT_EQ(stats.framesPerSecond(), 0.0) << "one frame has no rate";
    for (int i = 1; i <= 200; ++i) stats.Record(Took(0.001), i / 50.0);  // slow: 50 fps
    EXPECT_NEAR(stats.framesPerSecond(), 50.0, 1e-6);
    for (int i = 1; i <= 60; ++i) stats.Record(Took(0.001), 4.0 + i / 120.0);  // then 120 fps
    EXPECT_NEAR(stats.framesPerSecond(), 120.0, 1e-6);
    stats.Clear();
    EXPECT_EQ(stats.frameCount(), 0u);
    EXPECT_EQ(stats.framesPerSecond(), 0.0);
}

class FrameStatsEngineTest : public EngineTest {};

// The engine times every frame it runs, physics included when a step ran.
TEST_F(FrameStatsEngineTest, EveryEngineFrameIsCounted) {
    FrameStats& stats = FrameStats::instance();
    stats.Clear();
    Step(5);
    EXPECT_EQ(stats.frameCount(), 5u);
    EXPECT_GT(stats.Sum().total, 0.0);
    EXPECT_GE(stats.Sum().total, stats.Sum().physics);
}
