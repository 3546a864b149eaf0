/*
 * Pins down the shared random generator: its exact sequence for given seeds, the ends and evenness
 * of its ranges, and the distribution of its circle, disc and sphere samplers. Each test sets the
 * seed or the state before it draws, so even the statistical checks run on a fixed sequence and
 * give the same result every time. The generator's state is static, so the fixture saves it before
 * a test and puts it back afterwards. Changing how many draws a function uses, or how bits are
 * mapped to values, shifts everything drawn after it.
 */
#include "platform/math/Random.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include <gtest/gtest.h>

// Leaves the shared generator where other tests expect it.
class RandomTest : public ::testing::Test {
  protected:
    void SetUp() override { saved_ = Random::GetState(); }
    void TearDown() override { Random::SetState(saved_); }

  private:
    Random::State saved_;
};

// The statistical tolerances below are sized for this many draws. The mean of uniform values, for
// example, has a standard deviation of about 0.0009 here, so a tolerance of 0.005 leaves more than
// five deviations; far fewer draws would make such checks fail by chance.
static constexpr int draws = 100000;

TEST_F(RandomTest, MatchesTheReferenceGenerator) {
    // Output of the PCG32 reference code, pcg32_srandom_r(seed, 721347520444481703), computed
    // outside this code base. Saved replays depend on this sequence and on the mappings below.
    Random::InitState(12345);
    const std::uint32_t expected[] = {0x5421840f, 0xbca9019b, 0xc8519e77,
                                      0x9105380b, 0x257c177c, 0xe139577e};
    for (std::uint32_t e : expected) EXPECT_EQ(Random::NextBits(), e);
    // These draws carry on where the six NextBits calls stopped, so the order of the checks
    // matters. The divisor is 2^24 - 1, which lets a 24-bit number map onto 0 to 1 with both ends
    // included.
    EXPECT_FLOAT_EQ(Random::value(), 9494262.0f / 16777215.0f);
    EXPECT_FLOAT_EQ(Random::value(), 9784213.0f / 16777215.0f);
    EXPECT_FLOAT_EQ(Random::value(), 4360248.0f / 16777215.0f);
    const int expectedRange[] = {77, 83, 91, 94, 43};
    for (int e : expectedRange) EXPECT_EQ(Random::Range(0, 100), e);

    // Zero is a valid seed and must give a working sequence too.
    Random::InitState(0);
    EXPECT_EQ(Random::NextBits(), 0xe823a24eu);
    EXPECT_EQ(Random::NextBits(), 0x7a7ecbd9u);
}

TEST_F(RandomTest, SameSeedSameSequence) {
    auto sample = [](std::uint32_t seed) {
        // Seeding inside the lambda makes each call independent of the draws before it. The loop
        // mixes several kinds of draw, so a change in any one of them would disturb the values
        // that follow.
        Random::InitState(seed);
        std::vector<float> out;
        for (int i = 0; i < 200; ++i) {
            out.push_back(Random::value());
            out.push_back(static_cast<float>(Random::Range(-50, 50)));
            out.push_back(Random::Range(-3.0f, 8.0f));
            out.push_back(Random::insideUnitCircle().x);
        }
        return out;
    };
    EXPECT_EQ(sample(7), sample(7));
    EXPECT_NE(sample(7), sample(8));
}

TEST_F(RandomTest, StateRestoresThePosition) {
    Random::InitState(99);
    // Moves the generator off its seeded position, so the mark is a point in mid-sequence and not
    // simply the state InitState produces.
    Random::Range(0, 10);
    Random::State mark = Random::GetState();
    std::vector<std::uint32_t> first, second;
    for (int i = 0; i < 20; ++i) first.push_back(Random::NextBits());
    Random::SetState(mark);
    for (int i = 0; i < 20; ++i) second.push_back(Random::NextBits());
    EXPECT_EQ(first, second);
    EXPECT_NE(Random::GetState(), mark);
}

TEST_F(RandomTest, ValueStaysInZeroToOne) {
    Random::InitState(1);
    double sum = 0.0, sumSq = 0.0;
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < draws; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        // The upper end is allowed: value() can return exactly 1, so callers must not use it as if
        // it were below 1.
        ASSERT_LE(v, 1.0f);
        sum += v;
        sumSq += double(v) * v;
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    double mean = sum / draws;
    EXPECT_NEAR(mean, 0.5, 0.005);
    // Mean of the squares minus the square of the mean is the variance, which is 1/12 for a
    // uniform spread over 0 to 1. It would catch values that bunch up around a correct mean.
    EXPECT_NEAR(sumSq / draws - mean * mean, 1.0 / 12.0, 0.002);
    EXPECT_LT(lowest, 1e-3f);
    EXPECT_GT(highest, 1.0f - 1e-3f);
}

TEST_F(RandomTest, IntRangeExcludesTheUpperEnd) {
    // Arguments for Range with the smallest and largest result they permit. The first argument is
    // included and the second is not, whichever is larger; equal arguments return that value.
    struct IntCase {
        int a;
        int b;
        int low;   // smallest value that may come out
        int high;  // largest value that may come out
    };
    const IntCase cases[] = {
        {-3, 4, -3, 3}, {0, 1, 0, 0},
        {4, -3, -2, 4},  // reversed: (b, a]
        {5, 5, 5, 5},   {1000, 1010, 1000, 1009},
    };
    Random::InitState(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Range(" << c.a << ", " << c.b << ")");
        std::map<int, int> counts;
        for (int i = 0; i < draws; ++i) {
            int r = Random::Range(c.a, c.b);
            ASSERT_GE(r, c.low);
            ASSERT_LE(r, c.high);
            ++counts[r];
        }
        int values = c.high - c.low + 1;
        // The asserts above keep results inside the limits, so a count of distinct results equal
        // to the size of the range proves that every value occurred. For Range(-3, 4) that is 3 -
        // (-3) + 1 = 7 values, each expected about 14286 times, give or take 714.
        ASSERT_EQ(static_cast<int>(counts.size()), values) << "some value never came out";
        for (const auto& [value, count] : counts)
            EXPECT_NEAR(count, double(draws) / values, 0.05 * draws / values) << value;
    }
}

TEST_F(RandomTest, IntRangeCoversHugeSpansWithoutBias) {
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    Random::InitState(3);
    int negatives = 0;
    for (int i = 0; i < 1000; ++i) {
        // The distance between these ends is 2^32 - 1, which does not fit in a 32-bit int, so the
        // span cannot be computed in signed arithmetic.
        int r = Random::Range(lowest, highest);
        ASSERT_NE(r, highest);
        if (r < 0) ++negatives;
        // With the arguments reversed, the excluded end is the lowest value.
        ASSERT_NE(Random::Range(highest, lowest), lowest);
    }
    // For 1000 even draws the standard deviation is about 16, so 80 allows roughly five
    // deviations.
    EXPECT_NEAR(negatives, 500, 80);

    // A span of 3 * 2^30: a bare modulo would give its lowest third half of all draws.
    constexpr int from = -1610612736, to = 1610612736;
    // The generator has 4 * 2^30 outputs for 3 * 2^30 values. A modulo would fold the last 2^30
    // outputs back onto the lowest third, giving it two quarters of the draws; the tolerance of
    // 0.02 clearly tells 1/2 from 1/3.
    int lowThird = 0;
    for (int i = 0; i < 10000; ++i)
        if (Random::Range(from, to) < from + (1 << 30)) ++lowThird;
    EXPECT_NEAR(lowThird / 10000.0, 1.0 / 3.0, 0.02);
}

TEST_F(RandomTest, FloatRangeStaysWithinBothEnds) {
    struct FloatCase {
        float a;
        float b;
    };
    const FloatCase cases[] = {
        {0.0f, 1.0f},           {-2.5f, 7.25f},
        {0.1f, 0.7f},  // b - a rounds, so a + (b - a) * 1 need not be b
        {5.0f, -5.0f},          {3.0f, 3.0f},
        {1e-7f, 1.0000001e-7f},
    };
    Random::InitState(4);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Range(" << c.a << ", " << c.b << ")");
        float low = std::min(c.a, c.b), high = std::max(c.a, c.b);
        double sum = 0.0;
        for (int i = 0; i < draws; ++i) {
            float r = Random::Range(c.a, c.b);
            ASSERT_GE(r, low);
            ASSERT_LE(r, high);
            sum += r;
        }
        // The tolerance grows with the width of the range. The small constant keeps it above zero
        // when both ends are equal.
        EXPECT_NEAR(sum / draws, (double(low) + high) / 2.0, 0.01 * (high - low) + 1e-12);
    }
    // The full width, twice the largest float, overflows to infinity, so a plain a + (b - a) * t
    // would not stay finite.
    float huge = std::numeric_limits<float>::max();
    for (int i = 0; i < 1000; ++i) {
        float r = Random::Range(-huge, huge);
        ASSERT_TRUE(std::isfinite(r));
    }
}

TEST_F(RandomTest, ExtremeDrawsReachBothEndsExactly) {
    // States whose next output has its top 24 bits all ones / all zeros (found by a search).
    const Random::State top{0x87fd5600a8064f1bull};
    const Random::State bottom{0x60004300105b68c3ull};
    struct EndCase {
        Random::State state;
        float a;
        float b;
        float expected;
    };
    // The top state must give b and the bottom state a, even when a is the larger. In the last
    // case b - a rounds to 1e30, so adding it to a would give 0 and not 3.3; the end has to be
    // returned exactly.
    const EndCase cases[] = {
        {top, 0.0f, 1.0f, 1.0f},    {bottom, 0.0f, 1.0f, 0.0f}, {top, 0.1f, 0.7f, 0.7f},
        {bottom, 0.1f, 0.7f, 0.1f}, {top, 5.0f, -5.0f, -5.0f},  {bottom, 5.0f, -5.0f, 5.0f},
        {top, -1e30f, 3.3f, 3.3f},
    };
    for (const auto& c : cases) {
        // Drawing moves the generator on, so the state is set again for every case.
        Random::SetState(c.state);
        EXPECT_EQ(Random::Range(c.a, c.b), c.expected) << "Range(" << c.a << ", " << c.b << ")";
    }
    Random::SetState(top);
    EXPECT_EQ(Random::value(), 1.0f);
    Random::SetState(bottom);
    EXPECT_EQ(Random::value(), 0.0f);
}

TEST_F(RandomTest, InsideUnitCircleIsUniformOverTheDisc) {
    Random::InitState(5);
    glm::dvec2 sum(0.0);
    double sumRadiusSq = 0.0;
    int innerHalf = 0;
    for (int i = 0; i < draws; ++i) {
        glm::vec2 p = Random::insideUnitCircle();
        float radiusSq = glm::dot(p, p);
        ASSERT_LE(radiusSq, 1.0f);
        sum += glm::dvec2(p);
        sumRadiusSq += radiusSq;
        if (radiusSq < 0.25f) ++innerHalf;
    }
    EXPECT_NEAR(sum.x / draws, 0.0, 0.01);
    EXPECT_NEAR(sum.y / draws, 0.0, 0.01);
    // Uniform over the area, not over the radius: E[r^2] = 1/2, and a quarter of the points
    // lie within radius 1/2.
    EXPECT_NEAR(sumRadiusSq / draws, 0.5, 0.01);
    // Picking the radius evenly would put half of the points in here and give a mean squared
    // radius of 1/3, so these two checks reject that shortcut.
    EXPECT_NEAR(double(innerHalf) / draws, 0.25, 0.01);
}

TEST_F(RandomTest, OnUnitCircleAndInsideUnitSphere) {
    Random::InitState(6);
    int quadrants[4] = {0, 0, 0, 0};
    double sphereRadiusSq = 0.0;
    glm::dvec3 sphereSum(0.0);
    for (int i = 0; i < draws; ++i) {
        glm::vec2 d = Random::onUnitCircle();
        ASSERT_NEAR(glm::length(d), 1.0f, 1e-6f);
        // The sign of x adds 0 or 1 and the sign of y adds 0 or 2, so (-0.6, 0.8) is counted under
        // index 1. Each quadrant should get 25000 points, give or take 1000.
        ++quadrants[(d.x >= 0 ? 0 : 1) + (d.y >= 0 ? 0 : 2)];

        glm::vec3 p = Random::insideUnitSphere();
        ASSERT_LE(glm::dot(p, p), 1.0f);
        sphereRadiusSq += glm::dot(p, p);
        sphereSum += glm::dvec3(p);
    }
    for (int q : quadrants) EXPECT_NEAR(q, draws / 4, draws / 100);
    // For points spread evenly through the volume of a unit ball, the mean squared radius is 3/5.
    // Points crowded towards the centre would give less.
    EXPECT_NEAR(sphereRadiusSq / draws, 3.0 / 5.0, 0.01);
    EXPECT_NEAR(glm::length(sphereSum) / draws, 0.0, 0.01);
}
