/*
 * Pins down the number, angle, spring, vector and rotation helpers of Mathf, mostly with tables of
 * inputs and expected results. Angles are in degrees and positive turns run counter-clockwise
 * about z. The scalar and angle tests fix the edges of each range, the SmoothDamp tests run the
 * spring step by step while carrying its velocity along, and the rotation tests compare rotated
 * vectors or the angle between rotations, because different numbers can describe the same
 * rotation.
 */
#include "platform/math/Mathf.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

struct UnaryCase {
    float in;
    float expected;
};

struct FloatCase {
    float a;
    float b;
    float expected;
};

struct TernaryCase {
    float a;
    float b;
    float c;
    float expected;
};

static ::testing::AssertionResult NearVec3(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    // Measures the straight distance, not each component. A NaN makes the comparison false and so
    // counts as a failure.
    if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
           << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

TEST(MathfScalar, ClampLerpAndInverseLerp) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);

    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    // Lerp holds t within 0..1, so 2 gives the end value. LerpUnclamped goes on along the line: 2
    // + (4 - 2) * 2 = 6.
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, -1.0f), 0.0f);

    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // A range may run downwards: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 10.0f), 1.0f);
    // An empty range would divide 0 by 0; the answer is defined as 0.
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
}

TEST(MathfScalar, MoveTowardsStopsAtTheTarget) {
    // The third number is the largest step. A step longer than the distance left lands on the
    // target.
    const TernaryCase cases[] = {
        {0.0f, 10.0f, 3.0f, 3.0f}, {0.0f, 10.0f, 20.0f, 10.0f},
        {10.0f, 0.0f, 3.0f, 7.0f}, {10.0f, 0.0f, 10.0f, 0.0f},
        {5.0f, 5.0f, 1.0f, 5.0f},  {0.0f, 10.0f, -1.0f, -1.0f},  // a negative step backs away
    };
    for (const auto& c : cases)
        EXPECT_EQ(Mathf::MoveTowards(c.a, c.b, c.c), c.expected)
            << "MoveTowards(" << c.a << ", " << c.b << ", " << c.c << ")";
}

TEST(MathfScalar, RepeatTable) {
    // Wraps into 0 up to but not including the length, for negative values too: -725 + 3 * 360 =
    // 355. A length of zero or less gives 0.
    const FloatCase cases[] = {
        {5.0f, 3.0f, 2.0f},      {-1.0f, 3.0f, 2.0f},
        {6.0f, 3.0f, 0.0f},      {0.0f, 3.0f, 0.0f},
        {7.5f, 2.5f, 0.0f},      {-0.5f, 360.0f, 359.5f},
        {725.0f, 360.0f, 5.0f},  {-725.0f, 360.0f, 355.0f},
        {-1e-10f, 360.0f, 0.0f},  // would be 360 after rounding: the interval excludes length
        {4.0f, 0.0f, 0.0f},      {4.0f, -2.0f, 0.0f},
    };
    for (const auto& c : cases) {
        float r = Mathf::Repeat(c.a, c.b);
        EXPECT_NEAR(r, c.expected, 1e-4f) << "Repeat(" << c.a << ", " << c.b << ")";
        // The strict upper bound can hold for positive lengths only.
        if (c.b > 0.0f) {
            EXPECT_GE(r, 0.0f);
            EXPECT_LT(r, c.b);
        }
    }
}

TEST(MathfScalar, PingPongTable) {
    // The value climbs to the length and back with a period of twice the length: for length 3, 4
    // gives 3 - 1 = 2 and 7 gives 7 - 6 = 1. Negative inputs mirror positive ones, and length 0
    // gives 0.
    const FloatCase cases[] = {
        {0.0f, 3.0f, 0.0f}, {1.0f, 3.0f, 1.0f}, {3.0f, 3.0f, 3.0f},  {4.0f, 3.0f, 2.0f},
        {6.0f, 3.0f, 0.0f}, {7.0f, 3.0f, 1.0f}, {-1.0f, 3.0f, 1.0f}, {-4.0f, 3.0f, 2.0f},
        {2.5f, 1.0f, 0.5f}, {5.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Mathf::PingPong(c.a, c.b), c.expected, 1e-5f)
            << "PingPong(" << c.a << ", " << c.b << ")";
}

TEST(MathfScalar, SignCountsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it counts as positive; a look at the sign bit would
    // say otherwise.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(2.5f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
}

TEST(MathfScalar, ApproximatelyIsRelative) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // The tolerance grows with the values: 0.5 is close enough at a million, while 0.00001 is too
    // much at 1.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2.0f));
    // A purely relative tolerance is itself 0 here, so equal zeros are worth a check of their own.
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
}

TEST(MathfScalar, RoundsHalfToEven) {
    // 0.49999997 and 2^23 + 1 are where the floor(x + 0.5) shortcut goes wrong.
    const UnaryCase cases[] = {
        {2.5f, 2.0f},        {3.5f, 4.0f},
        {-2.5f, -2.0f},      {-3.5f, -4.0f},
        {0.5f, 0.0f},        {1.5f, 2.0f},
        {-0.5f, 0.0f},       {-1.5f, -2.0f},
        {2.4f, 2.0f},        {2.6f, 3.0f},
        {-2.6f, -3.0f},      {-2.4f, -2.0f},
        {0.49999997f, 0.0f}, {8388609.0f, 8388609.0f},
        {7.0f, 7.0f},        {1e20f, 1e20f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::Round(c.in), c.expected) << "Round(" << c.in << ")";
        // Leaves out 1e20, which fits no int: casting the expected value would be undefined.
        if (std::fabs(c.expected) < 1e9f) {
            EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.expected))
                << "RoundToInt(" << c.in << ")";
        }
    }
}

TEST(MathfScalar, FloorAndCeilToInt) {
    // Floor goes towards minus infinity, where a plain cast would cut -0.5 to 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::FloorToInt(2.999f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.001f), 3);
    EXPECT_EQ(Mathf::FloorToInt(-3.0f), -3);
    EXPECT_EQ(Mathf::CeilToInt(-3.0f), -3);
}

TEST(MathfScalar, ToIntSaturatesInsteadOfOverflowing) {
    constexpr int maxInt = std::numeric_limits<int>::max();
    constexpr int minInt = std::numeric_limits<int>::min();
    // Casting a float outside the int range is undefined in C++, so the result is held at the
    // nearest limit, and NaN becomes 0.
    EXPECT_EQ(Mathf::RoundToInt(1e10f), maxInt);
    EXPECT_EQ(Mathf::RoundToInt(-1e10f), minInt);
    EXPECT_EQ(Mathf::FloorToInt(Mathf::Infinity), maxInt);
    EXPECT_EQ(Mathf::CeilToInt(-Mathf::Infinity), minInt);
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    // The lowest int is a power of two and exact in float, so this is a true result and not a
    // saturated one.
    EXPECT_EQ(Mathf::FloorToInt(-2147483648.0f), minInt);
}

TEST(MathfAngle, DeltaAngleTakesTheShortWay) {
    // The difference target minus start is wrapped into -180 (excluded) to 180 (included): 10 -
    // 350 = -340, and one full turn more gives 20.
    const FloatCase cases[] = {
        {350.0f, 10.0f, 20.0f},
        {10.0f, 350.0f, -20.0f},
        {0.0f, 359.0f, -1.0f},
        {0.0f, 181.0f, -179.0f},
        {0.0f, 179.0f, 179.0f},
        {45.0f, 45.0f, 0.0f},
        {720.0f, 10.0f, 10.0f},
        {-10.0f, 10.0f, 20.0f},
        {10.0f, -370.0f, -20.0f},
        // Half a turn is +180 from either side.
        {0.0f, 180.0f, 180.0f},
        {180.0f, 0.0f, 180.0f},
        {0.0f, -180.0f, 180.0f},
        {90.0f, -90.0f, 180.0f},
        {0.0f, 540.0f, 180.0f},
    };
    for (const auto& c : cases) {
        float d = Mathf::DeltaAngle(c.a, c.b);
        EXPECT_NEAR(d, c.expected, 1e-4f) << "DeltaAngle(" << c.a << ", " << c.b << ")";
        // Strict on this side, so that half a turn has a single answer, +180.
        EXPECT_GT(d, -180.0f);
        EXPECT_LE(d, 180.0f);
    }
}

TEST(MathfAngle, LerpAndMoveTowardsAngleCrossTheSeam) {
    // The result is not wrapped: 350 plus half of the 20 degree way is 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10.0f, 350.0f, 0.25f), 5.0f, 1e-4f);
    // t is held at 1, so this is the full way, 10 - 20 = -10, the same direction as 350.
    EXPECT_NEAR(Mathf::LerpAngle(10.0f, 350.0f, 3.0f), -10.0f, 1e-4f);

    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f, 1e-4f);
    // The 20 degrees left fit into a step of 30, so the target comes back exactly as given, not as
    // 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

struct SpringCase {
    float start;
    float target;
    float smoothTime;
    float deltaTime;
};

TEST(MathfSmoothDamp, ReachesTheTargetWithoutOvershoot) {
    const SpringCase cases[] = {
        {0.0f, 10.0f, 0.3f, 1.0f / 60.0f},
        {10.0f, -5.0f, 0.5f, 1.0f / 60.0f},
        {0.0f, 1.0f, 0.1f, 0.2f},  // a step longer than the smoothing time
        {-3.0f, -3.5f, 1.0f, 0.02f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " -> " << c.target);
        // Plus or minus 1, which lets the same two checks serve rising and falling springs.
        float direction = Mathf::Sign(c.target - c.start);
        float x = c.start;
        // SmoothDamp reads and updates the velocity through this reference, so one variable has to
        // live through the whole run.
        float velocity = 0.0f;
        for (int step = 0; step < 600; ++step) {
            float next = Mathf::SmoothDamp(x, c.target, velocity, c.smoothTime, Mathf::Infinity,
                                           c.deltaTime);
            ASSERT_GE((next - x) * direction, 0.0f) << "moved backwards at step " << step;
            ASSERT_LE((next - c.target) * direction, 0.0f) << "overshot at step " << step;
            x = next;
        }
        // Exact equality: the spring must settle on the target and stop, not creep towards it for
        // ever.
        EXPECT_EQ(x, c.target);
        EXPECT_EQ(velocity, 0.0f);
    }
}

TEST(MathfSmoothDamp, FollowsTheCriticallyDampedCurve) {
    // From rest, a critically damped spring with omega = 2 / smoothTime leaves
    // (1 + omega t) e^(-omega t) of the distance after t seconds.
    const float smoothTime = 0.4f;
    // Small steps keep the result near the continuous curve. The 600 steps cover 1 s with omega =
    // 5, compared every 0.2 s; at t = 0.2 the curve stands at 1 - 2 / e, about 0.264.
    const float dt = 1.0f / 600.0f;
    const float omega = 2.0f / smoothTime;
    float x = 0.0f;
    float velocity = 0.0f;
    for (int step = 1; step <= 600; ++step) {
        x = Mathf::SmoothDamp(x, 1.0f, velocity, smoothTime, Mathf::Infinity, dt);
        if (step % 120 == 0) {
            float t = step * dt;
            float expected = 1.0f - (1.0f + omega * t) * std::exp(-omega * t);
            EXPECT_NEAR(x, expected, 2e-3f) << "at t = " << t;
        }
    }
}

TEST(MathfSmoothDamp, SlowSpringNeitherStallsNorSnapsEarly) {
    // At this pace the first steps move less than float resolution at 10 while the spring
    // gathers speed, and it later runs out of resolution some thousand ulps short of 11.
    const float smoothTime = 10.0f;
    const float dt = 1.0f / 600.0f;
    float x = 10.0f;
    float velocity = 0.0f;
    x = Mathf::SmoothDamp(x, 11.0f, velocity, smoothTime, Mathf::Infinity, dt);
    // The position may not have changed yet, so the velocity has to remember the progress, or the
    // spring would stay at 10.
    EXPECT_GT(velocity, 0.0f);
    for (int step = 1; step < 6000; ++step)
        x = Mathf::SmoothDamp(x, 11.0f, velocity, smoothTime, Mathf::Infinity, dt);
    // 6000 steps make 10 s, one smoothing time, so omega * t = 2 and (1 + 2) e^-2, about 0.41, of
    // the distance is left. Snapping early would show here.
    EXPECT_NEAR(11.0f - x, 3.0f * std::exp(-2.0f), 0.01f);
    // Up to 100 s more, ending as soon as the target is met exactly.
    for (int step = 0; step < 60000 && x != 11.0f; ++step)
        x = Mathf::SmoothDamp(x, 11.0f, velocity, smoothTime, Mathf::Infinity, dt);
    EXPECT_EQ(x, 11.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathfSmoothDamp, MaxSpeedLimitsTheVelocity) {
    // The limit caps the spring's stretch, so the speed settles a little under maxSpeed
    // (about 3% at this step).
    float x = 0.0f;
    float velocity = 0.0f;
    for (int step = 0; step < 250; ++step) {
        x = Mathf::SmoothDamp(x, 100.0f, velocity, 0.3f, 2.0f, 0.02f);
        ASSERT_LE(velocity, 2.0f);
    }
    EXPECT_GT(velocity, 0.95f * 2.0f);
    // 250 steps of 0.02 s are 5 s, so 2 units per second allow 10 units at most. The target at 100
    // stays far off and the limit remains in force.
    EXPECT_LE(x, 5.0f * 2.0f);
}

// With no time passed, a velocity worked out as distance over time would divide by zero. Position
// and velocity must both come back unchanged, at the target and away from it.
TEST(MathfSmoothDamp, ZeroStepChangesNothing) {
    float velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(4.0f, 4.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 4.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = 3.0f;
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 4.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);
}

TEST(MathfSmoothDamp, FastApproachSnapsToTheTarget) {
    float velocity = 100.0f;
    // At speed 100 a step of 0.1 s would carry an undamped value 10 units, far beyond 1. It stops
    // on the target, and the velocity is cleared so that the next step does not leave it again.
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.3f, Mathf::Infinity, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathfSmoothDamp, AngleTakesTheShortWayAcrossTheSeam) {
    struct AngleCase {
        float start;
        float target;
    };
    const AngleCase cases[] = {{350.0f, 10.0f}, {10.0f, 350.0f}, {-170.0f, 170.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " -> " << c.target);
        // Taken from the wrapped difference: 350 to 10 counts as +20, although the plain
        // difference is -340.
        float direction = Mathf::Sign(Mathf::DeltaAngle(c.start, c.target));
        float a = c.start;
        float velocity = 0.0f;
        for (int step = 0; step < 400; ++step) {
            float next =
                Mathf::SmoothDampAngle(a, c.target, velocity, 0.25f, Mathf::Infinity, 0.02f);
            ASSERT_GE((next - a) * direction, 0.0f) << "went the long way at step " << step;
            a = next;
        }
        EXPECT_NEAR(Mathf::DeltaAngle(a, c.target), 0.0f, 1e-3f);
        // The angle runs on without wrapping, from 350 to about 370, so the way covered reads 20
        // and not 340.
        EXPECT_NEAR(std::fabs(a - c.start), 20.0f, 1e-3f);
        EXPECT_EQ(velocity, 0.0f);
    }
}

TEST(MathfSmoothDamp, VectorsArriveAlongTheLine) {
    const glm::vec2 start(0.0f, 0.0f), target(3.0f, 4.0f);
    glm::vec2 p = start;
    glm::vec2 velocity(0.0f);
    float lastDistance = glm::length(target - start);
    for (int step = 0; step < 500; ++step) {
        p = Mathf::SmoothDamp(p, target, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        float distance = glm::length(target - p);
        // The small allowance is for rounding near the target.
        ASSERT_LE(distance, lastDistance + 1e-6f);
        // Still on the segment: never past the target, never off the line.
        ASSERT_LE(glm::dot(p - target, start - target), 25.0f + 1e-4f);
        // The dot product is 25 at the start, 3 * 3 + 4 * 4, falls to 0 at the target and would
        // turn negative beyond it.
        ASSERT_GE(glm::dot(p - target, start - target), -1e-4f);
        // Zero for points on the line through the origin and (3, 4).
        ASSERT_NEAR(p.x * 4.0f - p.y * 3.0f, 0.0f, 1e-4f);
        lastDistance = distance;
    }
    EXPECT_EQ(p, target);
    EXPECT_EQ(velocity, glm::vec2(0.0f));

    glm::vec3 q(0.0f);
    glm::vec3 velocity3(0.0f);
    for (int step = 0; step < 100; ++step) {
        q = Mathf::SmoothDamp(q, glm::vec3(100.0f, -100.0f, 50.0f), velocity3, 0.3f, 1.5f, 0.02f);
        // The limit holds for the length of the velocity, not for each component. In 2 s at most 3
        // of the 150 units are covered, so the limit applies all the way.
        ASSERT_LE(glm::length(velocity3), 1.5f);
    }
    EXPECT_GT(glm::length(velocity3), 0.95f * 1.5f);
}

TEST(MathfVector, MoveTowardsAndLerp) {
    // The way to (3, 4) is 5 long, so one unit along it is (0.6, 0.8).
    glm::vec2 a = Mathf::MoveTowards(glm::vec2(0.0f), glm::vec2(3.0f, 4.0f), 1.0f);
    EXPECT_NEAR(a.x, 0.6f, 1e-6f);
    EXPECT_NEAR(a.y, 0.8f, 1e-6f);
    // A step of exactly the distance must give the target itself, without rounding.
    EXPECT_EQ(Mathf::MoveTowards(glm::vec2(0.0f), glm::vec2(3.0f, 4.0f), 5.0f),
              glm::vec2(3.0f, 4.0f));
    // There is no direction between equal points; normalising the difference would divide 0 by 0.
    EXPECT_EQ(Mathf::MoveTowards(glm::vec2(1.0f), glm::vec2(1.0f), 0.0f), glm::vec2(1.0f));
    EXPECT_TRUE(NearVec3(Mathf::MoveTowards(glm::vec3(1, 1, 1), glm::vec3(1, 1, 11), 2.0f),
                         glm::vec3(1, 1, 3), 1e-6f));

    EXPECT_EQ(Mathf::Lerp(glm::vec2(0.0f), glm::vec2(2.0f, 4.0f), 0.5f), glm::vec2(1.0f, 2.0f));
    EXPECT_EQ(Mathf::Lerp(glm::vec3(0.0f), glm::vec3(2.0f), 3.0f), glm::vec3(2.0f));
}

TEST(MathfVector, Vector2AnglesTable) {
    struct AngleCase {
        glm::vec2 from;
        glm::vec2 to;
        float unsignedAngle;
        float signedAngle;
    };
    // Signed angles are positive counter-clockwise, and opposite directions give +180 whichever
    // comes first. A zero vector gives 0. The slope of 1e-4 checks small angles: its cosine
    // differs from 1 by less than float can hold, so an arc cosine in float would lose it.
    const AngleCase cases[] = {
        {{1, 0}, {0, 1}, 90.0f, 90.0f},
        {{1, 0}, {0, -1}, 90.0f, -90.0f},
        {{1, 0}, {1, 1}, 45.0f, 45.0f},
        {{1, 0}, {-1, 0}, 180.0f, 180.0f},
        {{-1, 0}, {1, 0}, 180.0f, 180.0f},
        {{0, 2}, {-3, 0}, 90.0f, 90.0f},
        {{2, 0}, {1, 1e-4f}, 0.0057295779f, 0.0057295779f},
        {{0, 0}, {1, 0}, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.from.x << ", " << c.from.y << ") -> ("
                                          << c.to.x << ", " << c.to.y << ")");
        EXPECT_NEAR(Mathf::Vector2Angle(c.from, c.to), c.unsignedAngle, 1e-5f);
        EXPECT_NEAR(Mathf::SignedAngle(c.from, c.to), c.signedAngle, 1e-5f);
    }
}

TEST(MathfRotation, AngleAxisTurnsCounterClockwise) {
    // The axis has length 5 but gives only the direction; a quarter turn about z takes +x to +y.
    EXPECT_TRUE(NearVec3(Mathf::AngleAxis(90.0f, glm::vec3(0, 0, 5)) * glm::vec3(1, 0, 0),
                         glm::vec3(0, 1, 0), 1e-6f));
    EXPECT_TRUE(NearVec3(Mathf::EulerZ(-90.0f) * glm::vec3(1, 0, 0), glm::vec3(0, -1, 0), 1e-6f));
    // A zero axis names no direction, so the result is no rotation at all.
    glm::quat none = Mathf::AngleAxis(45.0f, glm::vec3(0.0f));
    EXPECT_EQ(none, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(MathfRotation, EulerZComesBackInZeroTo360) {
    // A rotation does not keep whole turns, so 720.5 comes back as 0.5 and -90 as 270.
    const UnaryCase cases[] = {
        {-90.0f, 270.0f}, {450.0f, 90.0f},   {0.0f, 0.0f},    {30.0f, 30.0f},
        {180.0f, 180.0f}, {-180.0f, 180.0f}, {720.5f, 0.5f},  {-0.5f, 359.5f},
        {359.0f, 359.0f}, {360.0f, 0.0f},    {-360.0f, 0.0f}, {1080.0f, 0.0f},
    };
    for (const auto& c : cases) {
        glm::vec3 e = Mathf::EulerAngles(Mathf::EulerZ(c.in));
        EXPECT_NEAR(e.z, c.expected, 1e-4f) << "EulerZ(" << c.in << ")";
        EXPECT_NEAR(e.x, 0.0f, 1e-4f);
        EXPECT_NEAR(e.y, 0.0f, 1e-4f);
        EXPECT_GE(e.z, 0.0f);
        // Full turns such as 360 and 1080 can come out a hair below zero, and wrapping that must
        // not round up to 360.
        EXPECT_LT(e.z, 360.0f);
    }
}

TEST(MathfRotation, EulerAppliesZThenXThenY) {
    // Z takes +x to +y, then X takes +y to +z; the other order would leave +x on +y.
    EXPECT_TRUE(NearVec3(Mathf::Euler(glm::vec3(90, 0, 90)) * glm::vec3(1, 0, 0),
                         glm::vec3(0, 0, 1), 1e-6f));
    // Z takes +x to +y, which Y leaves alone; Y first would send +x to -z.
    EXPECT_TRUE(NearVec3(Mathf::Euler(glm::vec3(0, 90, 90)) * glm::vec3(1, 0, 0),
                         glm::vec3(0, 1, 0), 1e-6f));
    // With x and y at zero, Euler must agree with EulerZ.
    EXPECT_TRUE(NearVec3(Mathf::Euler(glm::vec3(0, 0, 90)) * glm::vec3(1, 0, 0),
                         Mathf::EulerZ(90.0f) * glm::vec3(1, 0, 0), 1e-6f));
}

TEST(MathfRotation, EulerAnglesInvertsEuler) {
    struct EulerCase {
        glm::vec3 in;
        glm::vec3 expected;
    };
    // The x angles all lie between -90 and 90, where the three angles are unique, so they can be
    // compared directly. Negative ones come back a turn higher: -30 as 330, -170 as 190.
    const EulerCase cases[] = {
        {{30, 45, 60}, {30, 45, 60}},      {{-30, 200, -60}, {330, 200, 300}},
        {{10, -170, 359}, {10, 190, 359}}, {{0, 90, 0}, {0, 90, 0}},
        {{89, 10, 20}, {89, 10, 20}},
    };
    for (const auto& c : cases) {
        glm::vec3 e = Mathf::EulerAngles(Mathf::Euler(c.in));
        EXPECT_TRUE(NearVec3(e, c.expected, 2e-3f))
            << "Euler(" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")";
    }
}

TEST(MathfRotation, EulerAnglesAtGimbalLockKeepsTheRotation) {
    // With x at 90 or -90 (270 is the same), the y and z turns share one axis, and many pairs give
    // the same rotation.
    const glm::vec3 inputs[] = {{90, 30, 10}, {-90, 30, 10}, {90, 0, 0}, {270, -45, 200}};
    for (const auto& in : inputs) {
        glm::quat q = Mathf::Euler(in);
        glm::vec3 e = Mathf::EulerAngles(q);
        // The whole shared turn is given to z and y is reported as 0, so the input angles do not
        // come back; the rotation they describe has to.
        EXPECT_NEAR(e.y, 0.0f, 1e-4f);
        EXPECT_LT(Mathf::Angle(Mathf::Euler(e), q), 1e-2f)
            << "Euler(" << in.x << ", " << in.y << ", " << in.z << ")";
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
    }
}

TEST(MathfRotation, FromToRotationMapsFromOntoTo) {
    struct FromTo {
        glm::vec3 from;
        glm::vec3 to;
    };
    // Opposite directions are the hard cases: their cross product is zero and names no axis, so a
    // perpendicular one has to be chosen. The nearly opposite pair tests the border of that case,
    // and the lengths 3 and 5 must not matter.
    const FromTo cases[] = {
        {{1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {1, 0, 0}},
        {{1, 0, 0}, {-1, 0, 0}},
        {{0, 1, 0}, {0, -1, 0}},
        {{0, 0, 1}, {0, 0, -1}},
        {{1, 2, 3}, {-2, 0.5f, 1}},
        {{3, 0, 0}, {0, 0, 5}},
        {{1, 0, 0}, {-1, 1e-4f, 0}},
        {{0.6f, 0.8f, 0}, {-0.6f, -0.8f, 0}},
        {{1, 1, 1}, {-1, -1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "(" << c.from.x << ", " << c.from.y << ", " << c.from.z << ") -> ("
                     << c.to.x << ", " << c.to.y << ", " << c.to.z << ")");
        glm::quat q = Mathf::FromToRotation(c.from, c.to);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
        // Both sides are normalised because a rotation keeps lengths.
        EXPECT_TRUE(NearVec3(q * glm::normalize(c.from), glm::normalize(c.to), 1e-5f));
        // Flat directions stay flat: the turn is about z.
        if (c.from.z == 0.0f && c.to.z == 0.0f) {
            // Any axis perpendicular to x would take +x to -x, but only a turn about z leaves +z
            // where it is.
            EXPECT_TRUE(NearVec3(q * glm::vec3(0, 0, 1), glm::vec3(0, 0, 1), 1e-5f));
        }
    }
    EXPECT_NEAR(Mathf::EulerAngles(Mathf::FromToRotation({1, 0, 0}, {0, -1, 0})).z, 270.0f, 1e-4f);
    // A zero vector has no direction to turn from, so the result is no rotation.
    EXPECT_EQ(Mathf::FromToRotation(glm::vec3(0.0f), glm::vec3(1, 0, 0)),
              glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(MathfRotation, SlerpIsClampedAndShort) {
    EXPECT_LT(
        Mathf::Angle(Mathf::Slerp(Mathf::EulerZ(0), Mathf::EulerZ(90), 0.5f), Mathf::EulerZ(45)),
        1e-3f);
    EXPECT_LT(
        Mathf::Angle(Mathf::Slerp(Mathf::EulerZ(0), Mathf::EulerZ(90), 2.0f), Mathf::EulerZ(90)),
        1e-3f);
    EXPECT_LT(
        Mathf::Angle(Mathf::Slerp(Mathf::EulerZ(0), Mathf::EulerZ(90), -1.0f), Mathf::EulerZ(0)),
        1e-3f);
    // Halfway from 350 to 10 is 0, not 180. The two quaternions point into opposite halves, with a
    // negative dot product, so one has to be negated to take the short way.
    glm::quat middle = Mathf::Slerp(Mathf::EulerZ(350), Mathf::EulerZ(10), 0.5f);
    EXPECT_LT(Mathf::Angle(middle, Mathf::EulerZ(0)), 1e-3f);
    EXPECT_NEAR(glm::length(middle), 1.0f, 1e-6f);
    // For almost equal rotations the sine in the slerp formula is near zero and dividing by it
    // would spoil the result, which must still have length 1.
    glm::quat nearlySame = Mathf::Slerp(Mathf::EulerZ(10), Mathf::EulerZ(10.00001f), 0.5f);
    EXPECT_NEAR(glm::length(nearlySame), 1.0f, 1e-6f);
}

TEST(MathfRotation, AngleBetweenRotations) {
    EXPECT_NEAR(Mathf::Angle(Mathf::EulerZ(10), Mathf::EulerZ(350)), 20.0f, 1e-3f);
    EXPECT_NEAR(Mathf::Angle(glm::quat(1, 0, 0, 0), Mathf::EulerZ(180)), 180.0f, 1e-3f);
    EXPECT_NEAR(Mathf::Angle(glm::quat(1, 0, 0, 0), Mathf::AngleAxis(90, {1, 1, 0})), 90.0f, 1e-3f);
    glm::quat q = Mathf::Euler({20, 30, 40});
    // A quaternion and its negative are the same rotation, so the sign of their dot product must
    // not count.
    EXPECT_NEAR(Mathf::Angle(q, -q), 0.0f, 1e-3f);
    // Rounding can push the dot product just above 1, where an arc cosine gives NaN; that would
    // fail this check.
    EXPECT_NEAR(Mathf::Angle(q, q), 0.0f, 1e-6f);
}
