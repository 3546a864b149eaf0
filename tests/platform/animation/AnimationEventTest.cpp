#include <gtest/gtest.h>

#include "AnimationFixture.h"

namespace {

class AnimationEventTest : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        // "Nobody" is a message no component answers; "z" opens every pass.
        const char* events = R"("events": [
            {"time": 0, "function": "Hit", "argument": "z"},
            {"time": 0.85, "function": "Hit", "argument": "c"},
            {"time": 0.15, "function": "Hit", "argument": "a"},
            {"time": 0.5, "function": "Nobody", "argument": 3},
            {"time": 0.5, "function": "Hit", "argument": "b"}])";
        WriteClip("beat", std::string(R"({"loop": true, "length": 1, )") + events + "}");
        WriteClip("once", std::string(R"({"length": 1, )") + events + "}");
        WriteController("beat", R"({"layers": [{"states": [
            {"name": "beat", "clip": "beat"}, {"name": "once", "clip": "once"}]}]})");
    }
    static std::string Journal(bool withFrames) {
        std::string all;
        for (const std::string& line : EventLog::journal()) {
            if (!all.empty()) all += " ";
            all += withFrames ? line : line.substr(0, line.find('@'));
        }
        return all;
    }
};

TEST_F(AnimationEventTest, EveryEventFiresOncePerPassEvenWhenAFrameStepsOverIt) {
    struct Case {
        const char* state;
        double frame;
        float speed;
        int frames;
        bool withFrames;  // frame numbers are part of the expectation
        const char* expected;
    } cases[] = {
        // Short frames, into the second pass.
        {"beat", 0.05, 1, 24, false, "z a b c z a"},
        // Each event in the frame whose time span holds it; the last frame wraps the loop.
        {"beat", 0.3, 1, 4, true, "z@1 a@1 b@2 c@3 z@4 a@4"},
        // A whole pass in every frame: a pass starts exactly where a frame does.
        {"beat", 0.25, 4, 3, true, "z@1 a@1 b@1 c@1 z@2 a@2 b@2 c@2 z@3 a@3 b@3 c@3"},
        // Three passes in one frame, in the order they are met.
        {"beat", 0.3, 10, 1, true, "z@1 a@1 b@1 c@1 z@1 a@1 b@1 c@1 z@1 a@1 b@1 c@1"},
        // A clip that does not loop has one pass.
        {"once", 0.3, 1, 10, true, "z@1 a@1 b@2 c@3"},
        {"once", 0.3, 10, 2, true, "z@1 a@1 b@1 c@1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + ", frames of " + std::to_string(c.frame) +
                     " s at speed " + std::to_string(c.speed));
        Engine::instance().Reset();
        EventLog::journal().clear();
        Animator* animator = MakeFigure("beat");
        ASSERT_TRUE(animator);
        animator->Play(c.state);
        animator->speed = c.speed;
        Step(c.frames, c.frame);
        EXPECT_EQ(Journal(c.withFrames), c.expected);
    }
}

TEST_F(AnimationEventTest, EventsOfAStateBeingFadedOutStillFire) {
    Animator* animator = MakeFigure("beat");
    ASSERT_TRUE(animator);
    Step(1, 0.3);                       // beat at 0.3 s
    animator->CrossFade("once", 1.0f);  // over the 1 s of beat
    Step(1, 0.3);                       // beat passes 0.5, once starts and passes 0.15
    EXPECT_EQ(Journal(true), "z@1 a@1 b@2 z@2 a@2");
}

}  // namespace
