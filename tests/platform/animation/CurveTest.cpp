/*
 * Checks curves and gradients without an engine or scene: their values at given times, their keys,
 * and their JSON form in both directions. Curve values are compared with numbers worked out by
 * hand from the cubic between two keys. For the JSON part a small struct with one curve and one
 * gradient is read from parsed data, and a failed read comes back as text, so one helper serves
 * both good and broken input.
 */
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/animation/AnimationCurve.h"
#include "platform/animation/Gradient.h"

namespace {

using ::testing::HasSubstr;

// Sets both sides to the same mode. The curve comes in by value, so the caller's own stays as it
// was and one ramp can serve several cases.
AnimationCurve Looped(AnimationCurve c, WrapMode mode) {
    c.preWrapMode = c.postWrapMode = mode;
    return c;
}

// A key is given as time, value, incoming tangent, outgoing tangent. The segment between two keys
// uses the outgoing tangent of the first and the incoming one of the second.
TEST(AnimationCurveTest, EvaluatesAgainstHandValues) {
    // An infinite outgoing tangent marks a stepped key: the value stays put until the next key's
    // time, so the curve still reads 1 at 0.99.
    const float step = std::numeric_limits<float>::infinity();
    // Zero tangents at both ends: the smoothstep 3s^2 - 2s^3.
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Leaves at slope +2, arrives at slope -2: 2 * (s^3 - 2s^2 + s) - 2 * (s^3 - s^2).
    const AnimationCurve hump({{0, 0, 0, 2}, {1, 0, -2, 0}});
    // The same hump over two seconds: tangents are per second, so they scale with the span.
    const AnimationCurve wideHump({{0, 0, 0, 1}, {2, 0, -1, 0}});
    // The tangents equal the slopes of the segments, which makes both straight. The middle key
    // arrives at +10 and leaves at -10, a sharp corner that a single shared tangent could not
    // give.
    const AnimationCurve bend({{0, 0, 10, 10}, {1, 10, 10, -10}, {2, 0, -10, -10}});
    // The wrap cases fold the time back into this ramp's 0 to 1 s. Looping takes 2.25 to 0.25 and
    // -0.25 to 0.75; ping-pong runs backwards in the second pass, so 1.25 becomes 0.75 and gives
    // 7.5.
    const AnimationCurve ramp = AnimationCurve::Linear(0, 0, 1, 10);
    struct Case {
        const char* what;
        AnimationCurve curve;
        float t;
        float expected;
    } cases[] = {
        {"ease at a quarter", ease, 0.25f, 0.15625f},
        {"ease halfway", ease, 0.5f, 0.5f},
        {"hump at a quarter", hump, 0.25f, 0.375f},
        {"hump halfway", hump, 0.5f, 0.5f},
        {"wide hump halfway", wideHump, 1.0f, 0.5f},
        {"straight segments, rising", bend, 0.5f, 5.0f},
        {"straight segments, falling", bend, 1.5f, 5.0f},
        {"on a key", bend, 1.0f, 10.0f},
        {"clamped before", ramp, -3.0f, 0.0f},
        {"clamped after", ramp, 7.0f, 10.0f},
        {"looped after", Looped(ramp, WrapMode::loop), 2.25f, 2.5f},
        {"looped before", Looped(ramp, WrapMode::loop), -0.25f, 7.5f},
        {"ping-pong after", Looped(ramp, WrapMode::ping_pong), 1.25f, 7.5f},
        {"linear helper", AnimationCurve::Linear(0, 0, 2, 4), 1.0f, 2.0f},
        {"constant helper", AnimationCurve::Constant(0, 1, 3), 0.4f, 3.0f},
        {"stepped key holds", AnimationCurve({{0, 1, 0, step}, {1, 0, 0, 0}}), 0.99f, 1.0f},
        {"single key", AnimationCurve({{3, 7, 0, 0}}), -50.0f, 7.0f},
        {"no keys", AnimationCurve(), 1.0f, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5) << c.what;
}

// Keys go in out of order, and time 1 comes twice. The later key takes the place of the earlier
// one, which leaves three keys with the value 10 in the middle.
TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndReplacesSameTime) {
    AnimationCurve curve;
    curve.AddKey({2, 20, 0, 0});
    curve.AddKey({0, 0, 0, 0});
    curve.AddKey({1, 5, 0, 0});
    curve.AddKey({1, 10, 0, 0});
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[1].value, 10);
    curve.SetLinearTangents();
    EXPECT_NEAR(curve.Evaluate(1.5f), 15.0f, 1e-5);
    EXPECT_FLOAT_EQ(curve.duration(), 2.0f);
}

// Stands in for a type with data fields: ReadFields goes through Fields, and the names given there
// are the JSON keys and also the first part of the path in error messages.
struct Tuning {
    AnimationCurve fall;
    Gradient tint;
    template <class V>
    void Fields(V& v) {
        v("fall", fall);
        v("tint", tint);
    }
};

// "" when it read; else the message.
std::string Read(const nlohmann::json& data, Tuning& out) {
    // The data is already parsed, so this name serves the messages, which begin with
    // "tuning.json".
    LoadContext ctx("tuning.json");
    try {
        ReadFields(out, data, ctx);
    } catch (const LoadError& e) {
        return e.what();
    }
    return "";
}

TEST(AnimationCurveTest, DataFileFormsReadAndWriteBack) {
    Tuning t;
    ASSERT_EQ(Read(nlohmann::json::parse(R"({"fall": [[0, 0], [1, 10, 0, 0], [2, 0]]})"), t), "");
    ASSERT_EQ(t.fall.length(), 3);
    // A key without tangents gets them from its neighbours: (10 - 0) / (1 - 0) = 10 going out of
    // the first key, and (0 - 10) / (2 - 1) = -10 coming into the last. The middle key states its
    // own zeros, which must not be replaced.
    EXPECT_FLOAT_EQ(t.fall.keys()[0].outTangent, 10.0f) << "a [t, v] key gets the straight slope";
    EXPECT_FLOAT_EQ(t.fall.keys()[1].outTangent, 0.0f);
    EXPECT_FLOAT_EQ(t.fall.keys()[2].inTangent, -10.0f);

    ASSERT_EQ(Read(nlohmann::json::parse(
                       R"({"fall": {"keys": [[0, 0], [1, 1, 0, "step"]], "wrap": "loop",
                                    "postWrap": "ping_pong"}})"),
                   t),
              "");
    // "wrap" covers both sides and "postWrap" then takes precedence after the last key, so the two
    // sides end up different.
    EXPECT_EQ(t.fall.preWrapMode, WrapMode::loop);
    EXPECT_EQ(t.fall.postWrapMode, WrapMode::ping_pong);

    // What the writer gives reads back as the same curve.
    const AnimationCurve samples[] = {
        t.fall, AnimationCurve::EaseInOut(0, 1, 2, 3), AnimationCurve::Linear(0, 0, 1, 5),
        Looped(AnimationCurve({{0, 1, 0.5f, 2}, {0.3f, -1, 4, 0}}), WrapMode::loop)};
    // The samples include a stepped key, uneven tangents and sides that wrap differently, so a
    // writer that drops one of these gives back a curve that is not equal.
    for (const AnimationCurve& c : samples) {
        Tuning back;
        ASSERT_EQ(Read({{"fall", FieldCodec<AnimationCurve>::Write(c)}}, back), "");
        EXPECT_TRUE(back.fall == c) << FieldCodec<AnimationCurve>::Write(c).dump();
    }
    // A straight curve that does not wrap is written in the short form. Its tangents can be left
    // out, as reading works out the same slopes again.
    EXPECT_EQ(FieldCodec<AnimationCurve>::Write(AnimationCurve::Linear(0, 0, 1, 5)).dump(),
              "[[0.0,0.0],[1.0,5.0]]");
}

// The file form is stricter than AddKey: two keys at the same time are an error here, while AddKey
// lets the second replace the first. A key also has to have two or four numbers, so three are
// refused.
TEST(AnimationCurveTest, BrokenCurvesNameTheFileAndField) {
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"fall": [[0, 0], [0, 5]]})",
         "tuning.json: fall / [1]: keys must be in increasing time order"},
        {R"({"fall": [[0, "up"]]})", "tuning.json: fall / [0]: expected numbers in the list"},
        {R"({"fall": [[0, 1, 2]]})", "tuning.json: fall / [0]: expected a key [t, v]"},
        {R"({"fall": {"keys": [[0, 0]], "wrap": "bounce"}})",
         "tuning.json: fall / wrap: unknown value \"bounce\""},
        {R"({"fall": {"wrap": "loop"}})", "tuning.json: fall: missing \"keys\""},
        {R"({"fall": 3})", "tuning.json: fall: expected a list of keys"},
    };
    for (const Case& c : cases) {
        Tuning t;
        EXPECT_THAT(Read(nlohmann::json::parse(c.json), t), HasSubstr(c.message)) << c.json;
    }
}

// Colours and alphas are separate lists with times of their own. At 0.25 the colour is a quarter
// of the way from red to blue, while the alpha, which falls to 0 by 0.5, is already halfway down.
// Past its last key each list holds its end value.
TEST(GradientTest, BlendsColourAndAlphaKeysSeparately) {
    Tuning t;
    ASSERT_EQ(Read(nlohmann::json::parse(R"({"tint": {
                  "colors": [[0, "#FF0000"], [1, "#0000FF"]],
                  "alphas": [[0, 1], [0.5, 0]]}})"),
                   t),
              "");
    // Two keys at the same time make a hard edge: 0.49 is still black, and 0.5 itself already
    // takes the second key.
    const Gradient hardEdge({{0.5f, Color::Black()}, {0.5f, Color::White()}}, {});
    const Gradient empty;
    struct Case {
        // Holds a reference, so the gradients named in the table have to outlive the loop.
        const Gradient& gradient;
        float t;
        Color expected;
    } cases[] = {
        {t.tint, 0.0f, {1, 0, 0, 1}},          {t.tint, 0.25f, {0.75f, 0, 0.25f, 0.5f}},
        {t.tint, 0.75f, {0.25f, 0, 0.75f, 0}}, {t.tint, -2.0f, {1, 0, 0, 1}},
        {t.tint, 9.0f, {0, 0, 1, 0}},          {hardEdge, 0.49f, Color::Black()},
        {hardEdge, 0.5f, Color::White()},      {empty, 0.3f, Color::White()},
    };
    for (const Case& c : cases) {
        Color got = c.gradient.Evaluate(c.t);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5) << "t = " << c.t;
        EXPECT_NEAR(got.g, c.expected.g, 1e-5) << "t = " << c.t;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5) << "t = " << c.t;
        EXPECT_NEAR(got.a, c.expected.a, 1e-5) << "t = " << c.t;
    }

    Tuning back;
    nlohmann::json written = FieldCodec<Gradient>::Write(t.tint);
    // Colours are written as upper-case hex text, the form they were read from. The indices pick
    // the second colour key and, within it, the colour after the time.
    EXPECT_EQ(written["colors"][1][1], "#0000FF");
    ASSERT_EQ(Read({{"tint", written}}, back), "");
    EXPECT_TRUE(back.tint == t.tint);
}

// Gradient keys are checked for order and for times within 0 to 1. The case with "red" expects
// only the path, up to the colour itself, and leaves the wording of the reason open.
TEST(GradientTest, BrokenGradientsNameTheFileAndField) {
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"tint": {"colors": [[0, "red"]]}})", "tuning.json: tint / colors / [0] / colour:"},
        {R"({"tint": {"alphas": [[0.5, 1], [0.2, 0]]}})",
         "tuning.json: tint / alphas / [1]: keys must be in time order"},
        {R"({"tint": {"alphas": [[1.5, 1]]}})",
         "tuning.json: tint / alphas / [0]: key time must lie in 0..1"},
        {R"({"tint": {"colours": []}})", "tuning.json: tint: unknown field \"colours\""},
    };
    for (const Case& c : cases) {
        Tuning t;
        EXPECT_THAT(Read(nlohmann::json::parse(c.json), t), HasSubstr(c.message)) << c.json;
    }
}

}  // namespace
