/*
 * Tests how a ragdoll picks its joint strength from the time it has spent on the ground or in the
 * air. A controller subclass records each strength it is told to play, and the fixture gives it
 * two limbs and an ordered list of conditions. Tests set the grounded flag on a limb, advance the
 * clock in frames of 0.1 s and run the update once per frame. The update must see a change of side
 * before time on the new side counts, so the expected times start from that frame.
 */
#include <vector>

#include <gtest/gtest.h>

#include "StickmanFixture.h"

namespace {

// Records each joint strength it is asked to play.
class RecordingController : public StickmanPhysicsController {
public:
    std::vector<JointsFrequencyState> applied;
    // The override stores the state in place of the base behaviour, so the length of the list
    // counts how often a strength was applied.
    void ApplyJointsFrequency() override { applied.push_back(jointsFrequencyState()); }
};

class JointStrengthTest : public StickmanTest {
protected:
    void SetUp() override {
        StickmanTest::SetUp();
        controller = GameObject::Create("Ragdoll")->AddComponent<RecordingController>();
        // The order matters: SetGrounded reaches rleg3 as index 1.
        for (const char* name : {"spine0", "rleg3"}) {
            GameObject* go = GameObject::Create(name);
            auto* limb = go->AddComponent<StickmanPhysicsLimb>();
            limb->limbName = name;
            controller->physicsLimbs.push_back(limb);
        }
        using S = JointsFrequencyState;
        // Each condition holds a state, the seconds of air it needs, then the seconds of ground.
        // After 0.7 s on the ground only the third is met (0.5), while after 0.7 s in the air only
        // the second is (0.5).
        controller->jointsFrequencyConditions = {{S::strong_0_joint, 1.0f, 5.0f},
                                                 {S::weak_1_joint, 0.5f, 1.0f},
                                                 {S::strong_2_joint, 2.0f, 0.5f}};
    }
    void SetGrounded(bool grounded) { controller->physicsLimbs[1]->isGrounded = grounded; }
    // Frames of 0.1 s, the update running once in each.
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one: 0.7 s gives about 7.5, cut to 7 frames.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) {
            Step(1, 0.1);
            controller->UpdateJointsFreqency();
        }
    }
    RecordingController* controller = nullptr;
};

TEST_F(JointStrengthTest, FirstQualifyingConditionWinsForTheSideTheFigureIsOn) {
    using S = JointsFrequencyState;
    struct Case {
        bool grounded;
        float seconds;
        S expected;
        const char* why;
    };
    const Case cases[] = {
        {true, 6.0f, S::strong_0_joint, "every ground time qualifies: the first, not the largest"},
        {true, 0.7f, S::strong_2_joint, "only the third asks for as little as 0.5 s on the ground"},
        {true, 0.3f, S::default_joint, "none qualifies yet"},
        {false, 0.7f, S::weak_1_joint, "0.5 s of air is enough for the second"},
        {false, 1.2f, S::strong_0_joint, "and 1 s for the first"},
        {false, 0.3f, S::default_joint, "none qualifies yet"},
    };
    for (const Case& c : cases) {
        // The fixture has already been set up for the first case; later ones rebuild it so that no
        // timer or state carries over.
        if (&c != cases) {  // a fresh engine and controller for each case
            TearDown();
            SetUp();
        }
        SetGrounded(c.grounded);
        controller->UpdateJointsFreqency();  // the frame that notices the change only notes it
        Run(c.seconds);
        EXPECT_EQ(controller->jointsFrequencyState(), c.expected) << c.why;
    }
}

TEST_F(JointStrengthTest, AChangeOfSideCountsFromTheFrameItIsNoticedAndAppliesOnlyOnChange) {
    using S = JointsFrequencyState;
    EXPECT_EQ(controller->jointsFrequencyState(), S::weak_3_joint)
        << "the state a figure starts in";
    Run(0.3f);  // in the air from the start, no condition yet
    ASSERT_EQ(controller->applied.size(), 1u);
    EXPECT_EQ(controller->applied[0], S::default_joint);
    Run(0.1f);
    EXPECT_EQ(controller->applied.size(), 1u) << "the same state is not played again every frame";

    SetGrounded(true);
    // The first of the six frames notices the landing and the other five add up to 0.5 s, just
    // enough for the third condition.
    Run(0.6f);
    EXPECT_EQ(controller->jointsFrequencyState(), S::strong_2_joint);
    EXPECT_TRUE(controller->isGrounded);
    float landed = controller->groundEnterTime;
    EXPECT_NEAR(landed, Time::time() - 0.5f, 1e-4f) << "noticed in the first of the six frames";

    SetGrounded(false);
    Step(1, 0.1);
    controller->UpdateJointsFreqency();
    EXPECT_EQ(controller->jointsFrequencyState(), S::strong_2_joint)
        << "leaving the ground takes effect one frame later";
    EXPECT_FALSE(controller->isGrounded);
    EXPECT_NEAR(controller->inAirEnterTime, Time::time(), 1e-4f);
    // Now 0.1 s of air has passed, less than the shortest air time asked for (0.5 s), so the state
    // falls back to the default.
    Step(1, 0.1);
    controller->UpdateJointsFreqency();
    EXPECT_EQ(controller->jointsFrequencyState(), S::default_joint);
}

}  // namespace
