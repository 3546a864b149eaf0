/*
 * Plays small clips on the fixture's figure in steps of fixed length and compares the pose, the
 * weights and the reported state with values worked out by hand. The tests share one pattern:
 * write the clips, write the controller that names them, make the figure, step the engine, then
 * look at the transforms. Calls such as Play and SetFloat change the animator at once, but the
 * pose follows only when a frame is stepped. Most clips hold still or move linearly, so an
 * expected angle is plain arithmetic.
 */
#include <gtest/gtest.h>

#include "AnimationFixture.h"

namespace {

class AnimatorTest : public AnimationTest {};

// The rows at 1.25 s and 1.5 s are the ones that prove the winding. 90 and 450 degrees are the
// same direction, so a blend the short way would leave the arm at 90, while the curve gives 90 +
// 0.25 * 360 = 180 and then 270.
TEST_F(AnimatorTest, ClipMovesChildrenOverTime) {
    // The rotation winds past 360 on its way from 90 to 450; the hand switches off at 1.5 s.
    WriteClip("wave", R"({"curves": [
        {"path": "arm", "property": "rotation.z", "keys": [[0, 0], [1, 90], [2, 450]]},
        {"path": "arm/hand", "property": "position.x", "keys": [[0, 1], [2, 3]]},
        {"path": "arm", "property": "scale.y", "keys": [[0, 1], [2, 2]]},
        {"path": "arm/hand", "property": "active", "keys": [[0, 1], [1.5, 0]]}]})");
    WriteController("figure", R"({"layers": [{"states": [{"name": "wave", "clip": "wave"}]}]})");
    Animator* animator = MakeFigure("figure");
    // MakeFigure gives null when the controller does not load, and everything below dereferences
    // the pointer, so the test has to stop here.
    ASSERT_TRUE(animator);
    struct Row {
        int frames;  // of 0.25 s, from the start
        float angle, handX, scaleY;
        bool handActive;
    } rows[] = {
        {1, 22.5f, 1.25f, 1.125f, true},  {4, 90.0f, 2.0f, 1.5f, true},
        {5, 180.0f, 2.25f, 1.625f, true}, {6, 270.0f, 2.5f, 1.75f, false},
        {8, 450.0f, 3.0f, 2.0f, false},   {12, 450.0f, 3.0f, 2.0f, false},
    };
    int done = 0;
    for (const Row& row : rows) {
        // Rows count frames from the start, so only the difference is stepped: going from row 4 to
        // row 5 takes one more frame. The rows must stay in increasing order.
        Step(row.frames - done, 0.25);
        done = row.frames;
        SCOPED_TRACE("after " + std::to_string(row.frames * 0.25) + " s");
        EXPECT_LT(AngleOff(Arm(animator), row.angle), 1e-3);
        EXPECT_NEAR(Hand(animator)->localPosition().x, row.handX, 1e-5);
        EXPECT_NEAR(Arm(animator)->localScale().y, row.scaleY, 1e-5);
        EXPECT_FLOAT_EQ(Arm(animator)->localScale().x, 1.0f) << "an unanimated axis stays";
        // The active curve does not fade between its keys: at 1.25 s the hand is still on, and at
        // 1.5 s, exactly on the second key, it is off.
        EXPECT_EQ(Hand(animator)->gameObject()->activeSelf(), row.handActive);
    }
    // Twelve frames are 3 s, and the clip gets its 2 s from its last key: 3 / 2 = 1.5 passes.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.5f, 1e-5)
        << "a clip that does not loop holds its last pose while its time runs on";
}

// The fade's fraction is measured in the length of the state being left, not of the one coming in.
// The same 0.5 s therefore takes 0.5 when leaving low and 0.25 when leaving high.
TEST_F(AnimatorTest, CrossFadeMovesWeightsOverAFractionOfTheStateLeft) {
    // Each clip holds one angle throughout, so the arm's angle shows the weights alone. The second
    // key is there to set the length, 1 s here and 2 s for high.
    WriteClip("low", R"({"loop": true, "curves": [
        {"path": "arm", "property": "rotation.z", "keys": [[0, 0], [1, 0]]}]})");
    WriteClip("high", R"({"loop": true, "curves": [
        {"path": "arm", "property": "rotation.z", "keys": [[0, 100], [2, 100]]}]})");
    WriteClip("neg", R"({"loop": true, "curves": [
        {"path": "arm", "property": "rotation.z", "keys": [[0, -100], [1, -100]]}]})");
    WriteController("fade", R"({"layers": [{"states": [
        {"name": "low", "clip": "low"}, {"name": "high", "clip": "high"},
        {"name": "neg", "clip": "neg"}]}]})");
    struct Case {
        const char* from;
        const char* to;
        float fraction;
        float angles[4];  // after each frame of 0.125 s
    } cases[] = {
        {"low", "high", 0.5f, {25, 50, 75, 100}},  // low lasts 1 s: a 0.5 s fade
        {"high", "low", 0.25f, {75, 50, 25, 0}},   // high lasts 2 s: 0.5 s again
        {"high", "low", 0.125f, {50, 0, 0, 0}},
        {"low", "high", 0.0f, {100, 100, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to + " over " + std::to_string(c.fraction));
        // Every case begins with a reset engine and a new figure, so no weights or times from the
        // case before mix into the angles.
        Engine::instance().Reset();
        Animator* animator = MakeFigure("fade");
        ASSERT_TRUE(animator);
        animator->Play(c.from);
        Step(1, 0.125);
        animator->CrossFade(c.to, c.fraction);
        // The state being faded to counts as the current one from the moment of the call, before a
        // single frame has moved any weight.
        EXPECT_EQ(animator->GetCurrentStateName(), c.to);
        for (int frame = 0; frame < 4; ++frame) {
            Step(1, 0.125);
            // Recovers the target's weight from the expected angle, since low sits at 0 and high
            // at 100. Fading to high, 25 degrees mean 25 / 100 = 0.25; fading to low, 75 degrees
            // mean (75 - 100) / -100 = 0.25.
            const float weight = (c.angles[frame] - (c.to[0] == 'h' ? 0.0f : 100.0f)) /
                                 (c.to[0] == 'h' ? 100.0f : -100.0f);
            EXPECT_LT(AngleOff(Arm(animator), c.angles[frame]), 1e-3) << "frame " << frame;
            EXPECT_NEAR(animator->GetStateWeight(c.to), weight, 1e-5) << "frame " << frame;
            EXPECT_NEAR(animator->GetStateWeight(c.from), 1 - weight, 1e-5) << "frame " << frame;
            // The transition ends on the very frame the weight reaches 1, not one later. With a
            // fraction of 0 that is the first frame.
            EXPECT_EQ(animator->IsInTransition(), weight < 1) << "frame " << frame;
        }
    }

    // A fade that starts during another takes the weights it finds along, without a jump.
    Engine::instance().Reset();
    Animator* animator = MakeFigure("fade");
    ASSERT_TRUE(animator);
    // No Play is needed: a layer without a "default" starts in its first state, low. Half of low's
    // 1 s makes a fade of 0.5 s, so two frames bring it to the middle.
    animator->CrossFade("high", 0.5f);
    Step(2, 0.125);
    ASSERT_LT(AngleOff(Arm(animator), 50), 1e-3);
    animator->CrossFade("neg", 0.5f);  // leaving high: 0.5 of 2 s
    Step(1, 0.125);
    // low and high keep 0.5 each of the 7/8 left, neg has 1/8: 43.75 - 12.5.
    EXPECT_LT(AngleOff(Arm(animator), 31.25f), 1e-3);
    EXPECT_NEAR(animator->GetStateWeight("low"), 0.4375f, 1e-5);
    // With the frame above this makes eight of 0.125 s, the full second of the fade. Low and high
    // must both have dropped to nothing by then.
    Step(7, 0.125);
    EXPECT_LT(AngleOff(Arm(animator), -100), 1e-3);
    EXPECT_FALSE(animator->IsInTransition());
}

// Between two thresholds the neighbouring clips share the weight linearly. At 0.75, halfway from
// 0.5 to 1, the angle is (60 + 200) / 2 = 130 and the length (3 + 1) / 2 = 2. Outside the
// thresholds the nearest clip plays alone.
TEST_F(AnimatorTest, BlendStateWeighsClipsByItsParameter) {
    // The clips have one key each, so the time that passes between cases does not alter the pose.
    // A clip whose only key lies at 0 and that gives no length counts as 1 s long.
    WriteClip("b0", R"({"curves": [{"path": "arm", "property": "rotation.z", "keys": [[0, 0]]}]})");
    WriteClip("b1", R"({"length": 3, "curves": [
        {"path": "arm", "property": "rotation.z", "keys": [[0, 60]]}]})");
    WriteClip("b2",
              R"({"curves": [{"path": "arm", "property": "rotation.z", "keys": [[0, 200]]}]})");
    WriteController("blend", R"({"parameters": {"dir": 0}, "layers": [{"states": [
        {"name": "jump", "blend": {"parameter": "dir", "motions": [
            {"clip": "b0", "threshold": 0}, {"clip": "b1", "threshold": 0.5},
            {"clip": "b2", "threshold": 1}]}}]}]})");
    Animator* animator = MakeFigure("blend");
    ASSERT_TRUE(animator);
    struct Case {
        float parameter;
        float angle;
        float length;  // the weighted mean of the clips' lengths (1, 3 and 1 s)
    } cases[] = {
        {-1.0f, 0, 1},   {0.0f, 0, 1},   {0.25f, 30, 2}, {0.5f, 60, 3},
        {0.75f, 130, 2}, {1.0f, 200, 1}, {3.0f, 200, 1},
    };
    for (const Case& c : cases) {
        animator->SetFloat("dir", c.parameter);
        // The new parameter shows in the pose after one frame; this state does not fade from the
        // old weights to the new ones.
        Step(1, 0.1);
        EXPECT_LT(AngleOff(Arm(animator), c.angle), 1e-3) << "dir = " << c.parameter;
        EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().length, c.length, 1e-5)
            << "dir = " << c.parameter;
    }
    // Blending clamps, but the parameter itself keeps the value it was given.
    EXPECT_FLOAT_EQ(animator->GetFloat("dir"), 3.0f);
}

// The clip lasts 2 s and runs for 1 s of real time, so the expected normalized time is the product
// of the four factors divided by 2. The last case gives 4 * 2 * 0.5 * 0.25 / 2 = 0.5.
TEST_F(AnimatorTest, StateSpeedParameterAnimatorSpeedAndTimeScaleMultiply) {
    WriteClip("walk", R"({"loop": true, "length": 2, "curves": [
        {"path": "arm", "property": "rotation.z", "keys": [[0, 0], [2, 360]]}]})");
    struct Case {
        float stateSpeed, multiplier, animatorSpeed, timeScale;
        float normalizedTime;  // after 1 s of real time
    } cases[] = {
        {1, 1, 1, 1, 0.5f},     {2, 1, 1, 1, 1.0f}, {2, 0.5f, 1, 1, 0.5f},     {1, 1, 3, 1, 1.5f},
        {1, 1, 1, 0.5f, 0.25f}, {1, 0, 1, 1, 0.0f}, {4, 2, 0.5f, 0.25f, 0.5f},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("case " + std::to_string(n));
        Engine::instance().Reset();
        Time::setTimeScale(c.timeScale);
        // The state's own speed comes from the file, so each case writes a controller under a new
        // name. The other three factors are set while running.
        const std::string name = "speed" + std::to_string(n++);
        WriteController(name, R"({"parameters": {"mult": 1}, "layers": [{"states": [
            {"name": "walk", "clip": "walk", "speed": )" +
                                  std::to_string(c.stateSpeed) +
                                  R"(, "speedParameter": "mult"}]}]})");
        Animator* animator = MakeFigure(name);
        ASSERT_TRUE(animator);
        animator->SetFloat("mult", c.multiplier);
        animator->speed = c.animatorSpeed;
        Step(10, 0.1);
        AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
        EXPECT_NEAR(info.normalizedTime, c.normalizedTime, 1e-4);
        // The reported speed leaves out the time scale. The last case reports 4 * 2 * 0.5 = 4,
        // although the clip advances only 1 s in a second of real time.
        EXPECT_NEAR(info.speed, c.stateSpeed * c.multiplier * c.animatorSpeed, 1e-5);
        // One pass turns the arm once: the angle follows the time within the pass.
        float within = c.normalizedTime - std::floor(c.normalizedTime);
        // At 1.5 passes the arm stands half a turn round, at 180 degrees. Comparing the short way
        // also keeps a whole pass sound, where rounding may land just under 360 instead of at 0.
        EXPECT_LT(AngleOff(Arm(animator), within * 360), 1e-2);
    }
    // The last case runs at a scale of 0.25, so normal time is put back before the test ends.
    Time::setTimeScale(1);
}

// A disabled animator must neither write nor advance, and must not send events. The clip has an
// event at 0.5 s, which the ten disabled frames would pass if time still ran.
TEST_F(AnimatorTest, DisabledAnimatorLeavesItsTransformsAndTimeAlone) {
    WriteClip("spin", R"({"loop": true, "curves": [
        {"path": "arm", "property": "rotation.z", "keys": [[0, 0], [1, 360]]}],
        "events": [{"time": 0.5, "function": "Hit", "argument": "half"}]})");
    WriteController("spin", R"({"layers": [{"states": [{"name": "spin", "clip": "spin"}]}]})");
    Animator* animator = MakeFigure("spin");
    ASSERT_TRUE(animator);
    Step(2, 0.1);
    ASSERT_LT(AngleOff(Arm(animator), 72), 1e-3);

    animator->setEnabled(false);
    Arm(animator)->setLocalRotation(Mathf::EulerZ(33));
    // Read after the rotation is set by hand, so that only writes made during the following frames
    // could alter it. It would also catch an animator that writes back the same value, which the
    // angle cannot show.
    const unsigned changes = Arm(animator)->changeCount();
    Step(10, 0.1);
    EXPECT_LT(AngleOff(Arm(animator), 33), 1e-3);
    EXPECT_EQ(Arm(animator)->changeCount(), changes);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.2f, 1e-5);
    EXPECT_TRUE(EventLog::journal().empty());

    // An inactive object is the same as a disabled animator.
    animator->setEnabled(true);
    // The animator is enabled again and its object switched off with no frame between, so nothing
    // has yet overwritten the 33 degrees.
    animator->gameObject()->SetActive(false);
    Step(10, 0.1);
    EXPECT_LT(AngleOff(Arm(animator), 33), 1e-3);

    animator->gameObject()->SetActive(true);
    // The clip stopped at 0.2 s and this frame brings it to 0.3 s: 0.3 * 360 = 108. The twenty
    // frames spent disabled or inactive do not count.
    Step(1, 0.1);
    EXPECT_LT(AngleOff(Arm(animator), 108), 1e-3) << "it goes on from where it stopped";
}

// Layers apply from the bottom up, and each one moves a value from what lies below towards its own
// by its weight. Only the properties its current clip has curves for are touched.
TEST_F(AnimatorTest, HigherLayersOverrideWhatTheyWriteByTheirWeight) {
    WriteClip("pose", R"({"curves": [
        {"path": "arm", "property": "rotation.z", "keys": [[0, 40]]}]})");
    WriteClip("weak", R"({"curves": [
        {"path": "arm", "property": "rotation.z", "keys": [[0, 100]]},
        {"path": "arm", "property": "TestLimb.spring", "keys": [[0, 50]]}]})");
    WriteClip("strong", R"({"curves": [
        {"path": "arm", "property": "TestLimb.spring", "keys": [[0, 800]]}]})");
    WriteController("layers", R"({"layers": [
        {"name": "motion", "states": [{"name": "pose", "clip": "pose"}]},
        {"name": "joints", "default": "weak", "states": [
            {"name": "strong", "clip": "strong"}, {"name": "weak", "clip": "weak"}]}]})");
    GameObject* figure = nullptr;
    {
        Animator* a = MakeFigure("layers");
        ASSERT_TRUE(a);
        figure = a->gameObject();
    }
    // The limb comes after the animator has its controller: binding waits for the first frame.
    TestLimb* limb = figure->transform()->Find("arm")->gameObject()->AddComponent<TestLimb>();
    Animator* animator = figure->GetComponent<Animator>();
    ASSERT_EQ(animator->GetLayerIndex("joints"), 1);
    // The "default" field decides the starting state, even though strong stands first in the list.
    EXPECT_EQ(animator->GetCurrentStateName(1), "weak");

    struct Stage {
        const char* play;  // on whichever layer has it
        float jointsWeight;
        float angle, spring;
    } stages[] = {
        {nullptr, 1.0f, 100, 50},
        {nullptr, 0.5f, 70, 125},   // halfway from what lies below (40, and the rest value 200)
        {"strong", 0.5f, 40, 500},  // strong leaves the rotation to the motion layer
        {"strong", 1.0f, 40, 800},
        {"weak", 0.0f, 40, 200},
    };
    // The stages build on each other, as state and weight last from one to the next. The spring is
    // worked out afresh each frame from its rest value: at weight 0.5 it is 200 + 0.5 * (50 - 200)
    // = 125, not a blend with the 50 of the stage before. At weight 0 it returns to 200.
    for (const Stage& s : stages) {
        SCOPED_TRACE(std::string(s.play ? s.play : "-") + " at " + std::to_string(s.jointsWeight));
        // Play gets no layer here, so the animator has to find the one that has the state.
        if (s.play) animator->Play(s.play);
        animator->SetLayerWeight(1, s.jointsWeight);
        Step(1, 0.1);
        EXPECT_LT(AngleOff(Arm(animator), s.angle), 1e-3);
        EXPECT_NEAR(limb->spring, s.spring, 1e-3);
        EXPECT_EQ(animator->GetCurrentStateName(0), "pose") << "the motion layer stays";
    }
}

// Both layers have a state called "run", so the checks show where a name is looked up. The top
// layer has weight 0, which keeps its 5 degree pose out of the angles below.
TEST_F(AnimatorTest, PlayQueriesAndCopies) {
    WriteClip("idle", R"({"loop": true, "length": 2, "curves": [
        {"path": "arm", "property": "rotation.z", "keys": [[0, 0], [2, 180]]}]})");
    WriteClip("pose",
              R"({"curves": [{"path": "arm", "property": "rotation.z", "keys": [[0, 5]]}]})");
    WriteController("queries", R"({"parameters": {"a": 2.5}, "layers": [
        {"name": "base", "default": "idle", "states": [
            {"name": "run", "clip": "idle"}, {"name": "idle", "clip": "idle"}]},
        {"name": "top", "weight": 0, "states": [{"name": "run", "clip": "pose"}]}]})");
    Animator* animator = MakeFigure("queries");
    ASSERT_TRUE(animator);
    EXPECT_EQ(animator->GetCurrentStateName(0), "idle");
    EXPECT_EQ(animator->GetCurrentStateName(1), "run");
    EXPECT_FLOAT_EQ(animator->GetFloat("a"), 2.5f);
    EXPECT_TRUE(animator->HasState("run"));
    EXPECT_TRUE(animator->HasState("idle", 0));
    EXPECT_FALSE(animator->HasState("idle", 1));
    EXPECT_EQ(animator->layerCount(), 2);

    // Layer -1 leaves the choice of layer to the animator, and the last argument is a normalized
    // start time: 0.5 of 2 s starts at 1 s. One step of 0.25 s then gives 1.25 * 90 = 112.5
    // degrees.
    animator->Play("run", -1, 0.5f);
    EXPECT_TRUE(animator->IsInState("run", 0));
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.name, "run");
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    Step(1, 0.25);
    EXPECT_LT(AngleOff(Arm(animator), 112.5f), 1e-3);

    LogCapture log;
    animator->Play("fly");
    animator->SetFloat("b", 1);
    animator->SetFloat("b", 2);
    EXPECT_TRUE(animator->IsInState("run", 0)) << "an unknown state changes nothing";
    EXPECT_TRUE(log.Contains("no state \"fly\""));
    // Two lines from three bad calls: one for the state "fly" and one for the parameter "b", whose
    // second call stays silent.
    EXPECT_EQ(log.lines().size(), 2u) << "an unknown parameter is reported once";

    // A copy plays on its own children from its default state.
    GameObject* copy = Instantiate(animator->gameObject());
    Animator* twin = copy->GetComponent<Animator>();
    ASSERT_NE(twin, animator);
    // The original is in run at this point, so a copy that took over its playing state would not
    // report idle.
    EXPECT_EQ(twin->GetCurrentStateName(0), "idle");
    Step(4, 0.25);
    // Four steps of 0.25 s take the copy from 0 to 1 s, half of the clip's 180 degrees.
    EXPECT_LT(AngleOff(copy->transform()->Find("arm"), 90), 1e-3);
    EXPECT_LT(AngleOff(Arm(animator), 22.5f), 1e-3) << "the original went on: 2.25 s into its loop";
}

// "rootMotion" is the distance covered in one pass of the clip. The stride lasts 0.5 s, so 0.25 s
// moves the object by half of 2 and 1 s by two passes, 4. A turn of 90 degrees sends the same
// distance along y.
TEST_F(AnimatorTest, RootMotionCarriesTheObjectAlongItsOwnAxes) {
    WriteClip("stride", R"({"loop": true, "length": 0.5, "rootMotion": [2, 0], "curves": [
        {"path": "arm", "property": "rotation.z", "keys": [[0, 0], [0.5, 30]]}]})");
    WriteClip("leap", R"({"length": 0.5, "rootMotion": [2, 1], "curves": [
        {"path": "arm", "property": "rotation.z", "keys": [[0, 0], [0.5, 30]]}]})");
    WriteController("stride", R"({"layers": [{"states": [{"name": "go", "clip": "stride"}]}]})");
    WriteController("leap", R"({"layers": [{"states": [{"name": "go", "clip": "leap"}]}]})");
    struct Case {
        const char* controller;
        bool apply;
        float turn;  // degrees about z
        float speed;
        glm::vec2 quarter, second;  // moved after 0.25 s and after 1 s
    } cases[] = {
        {"stride", true, 0, 1, {1, 0}, {4, 0}},       {"stride", true, 90, 1, {0, 1}, {0, 4}},
        {"stride", true, 0, 0.5f, {0.5f, 0}, {2, 0}}, {"stride", false, 0, 1, {0, 0}, {0, 0}},
        {"leap", true, 0, 1, {1, 0.5f}, {2, 1}},  // a clip that does not loop travels once
    };
    // A start away from the origin shows that the motion is added to the position instead of
    // replacing it.
    const glm::vec3 start(3, -2, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.controller) + (c.apply ? "" : " not applied") + ", turned " +
                     std::to_string(c.turn) + ", speed " + std::to_string(c.speed));
        Engine::instance().Reset();
        Animator* animator = MakeFigure(c.controller);
        ASSERT_TRUE(animator);
        animator->applyRootMotion = c.apply;
        animator->speed = c.speed;
        Transform* figure = animator->transform();
        figure->setLocalPosition(start);
        figure->setLocalRotation(Mathf::EulerZ(c.turn));
        Step(5, 0.05);
        glm::vec3 moved = figure->localPosition() - start;
        EXPECT_NEAR(moved.x, c.quarter.x, 1e-4);
        EXPECT_NEAR(moved.y, c.quarter.y, 1e-4);
        // Fifteen more steps make 1 s in all, and the distance is again taken from the start, not
        // from the quarter mark.
        Step(15, 0.05);
        moved = figure->localPosition() - start;
        EXPECT_NEAR(moved.x, c.second.x, 1e-4);
        EXPECT_NEAR(moved.y, c.second.y, 1e-4);
        EXPECT_FLOAT_EQ(moved.z, 0.0f);
        EXPECT_EQ(Arm(animator)->localPosition(), glm::vec3(0.0f)) << "only the animator's object";
    }
}

}  // namespace
