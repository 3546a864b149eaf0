/*
 * Checks how the stickman's animation controller turns game requests into animator states and
 * parameters, and how animation results travel back out. Requests go in as a jump direction, a
 * stunt name or a joint strength state, and the tests read the animator or the limbs afterwards.
 * The take-off event runs the other way, from the animation callbacks to the player. Frames last
 * 1/60 s, and the time-based tests count on that.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "StickmanFixture.h"
#include "platform/physics/HingeJoint.h"
#include "stickman/IStickmanPlayer.h"
#include "stickman/StickmanAnimationCallbacks.h"
#include "stickman/StickmanAnimationLimb.h"

namespace {

// Both a component, so that it can be added to the figure, and the interface that the callbacks
// report to. It only counts the calls that get through.
class CountingPlayer : public Component, public IStickmanPlayer {
public:
    int jumps = 0;
    void JumpCallback() override { ++jumps; }
};

class AnimationControllerTest : public StickmanTest {
protected:
    void SetUp() override {
        StickmanTest::SetUp();
        figure = SpawnFigure({0, 0});
        // Borrowed from the figure's animation controller, so the base SetUp and the spawn have to
        // come first.
        animator = figure.animation->animator.get();
        ASSERT_NE(animator, nullptr);
    }
    float Speed() const { return animator->GetFloat("stunt_transition_speed"); }
    Figure figure;
    Animator* animator = nullptr;
};

// The blend is the angle away from straight up over 90°: (1, 1) lies at 45° and gives 0.5. Below
// the horizontal on the right it stays at 1, and on the left it stays at 0. The last row leans
// left and slightly down, where clamping the plain angle would wrongly give 1.
TEST_F(AnimationControllerTest, JumpDirectionBlendsFromStraightUpToStraightRight) {
    struct Case {
        glm::vec2 direction;
        float blend;
    };
    const float down = -30.0f * Mathf::Deg2Rad;
    const Case cases[] = {{{0, 1}, 0.0f},  {{1, 1}, 0.5f},
                          {{1, 0}, 1.0f},  {{std::cos(down), std::sin(down)}, 1.0f},
                          {{-1, 1}, 0.0f}, {{-1, -0.2f}, 0.0f}};
    for (const Case& c : cases) {
        figure.animation->SetJumpFromPositionDirection(c.direction);
        EXPECT_NEAR(animator->GetFloat("JumpFromPositionDirection"), c.blend, 1e-4f)
            << c.direction.x << ", " << c.direction.y;
    }
}

TEST_F(AnimationControllerTest, StuntsUseADeclaredBridgeFromTheLastStuntElseACrossFade) {
    StickmanAnimationController* a = figure.animation;
    EXPECT_NEAR(Speed(), 1.0f / 0.35f, 1e-4f) << "set from the default transition time";
    EXPECT_EQ(a->lastPlayedStuntAnimation, "[none]");
    // The transition speed is one over the bridge's time, so 0.5 s gives 2. The second bridge has
    // a negative time, which leaves the speed alone.
    a->customTransitions = {
        {"stunt_star_0", "stunt_superman_0", "transition_stunt_star_0_to_stunt_superman_0", 0.5f},
        {"stunt_flip_0", "stunt_star_0", "transition_stunt_flip_0_to_stunt_star_0", -1.0f}};
    a->PlayStuntAnimation("stunt_star_0");
    EXPECT_TRUE(animator->IsInTransition(0)) << "no bridge from [none]: a cross-fade";
    EXPECT_EQ(animator->GetCurrentStateName(0), "stunt_star_0");
    a->PlayStuntAnimation("stunt_superman_0");
    EXPECT_EQ(animator->GetCurrentStateName(0), "transition_stunt_star_0_to_stunt_superman_0");
    EXPECT_FALSE(animator->IsInTransition(0)) << "a bridge is switched to at once";
    EXPECT_NEAR(Speed(), 2.0f, 1e-4f);
    // No bridge is declared from superman to flip. This step only makes flip the last stunt, so
    // that the declared bridge from flip to star applies next.
    a->PlayStuntAnimation("stunt_flip_0");
    a->PlayStuntAnimation("stunt_star_0");
    EXPECT_EQ(animator->GetCurrentStateName(0), "transition_stunt_flip_0_to_stunt_star_0");
    EXPECT_NEAR(Speed(), 2.0f, 1e-4f) << "a bridge of time -1 keeps the speed as it was";
    a->PlayStuntAnimation("stunt_star_0");
    EXPECT_EQ(animator->GetCurrentStateName(0), "stunt_star_0")
        << "the same stunt twice bridges only if a bridge from it to itself is declared";
    EXPECT_EQ(a->lastPlayedStuntAnimation, "stunt_star_0");
    a->LevelReset();
    EXPECT_EQ(animator->GetCurrentStateName(0), "standing_idle");
    EXPECT_EQ(a->lastPlayedStuntAnimation, "stunt_star_0") << "kept over a level reset";
}

TEST_F(AnimationControllerTest, TakeOffEventsWithinATenthOfASecondCountOnce) {
    auto* callbacks = figure.animation->GetComponent<StickmanAnimationCallbacks>();
    auto* player = figure.root->AddComponent<CountingPlayer>();
    callbacks->stickmanPlayer = player;
    Step(30);
    callbacks->JumpFinalAnimationEvent();
    callbacks->JumpFinalAnimationEvent();
    // Five frames are inside the 0.1 s window, so this event is dropped. It must not restart the
    // window either: the next event comes only 2 frames after it, but 7 frames after the one that
    // counted, and is accepted.
    Step(5);  // 0.083 s
    callbacks->JumpFinalAnimationEvent();
    EXPECT_EQ(player->jumps, 1);
    Step(2);
    callbacks->JumpFinalAnimationEvent();
    EXPECT_EQ(player->jumps, 2) << "0.117 s after the one taken";
    callbacks->stickmanPlayer = nullptr;
    // Goes well past the window, so that the event is not dropped for its timing and really meets
    // the null player.
    Step(10);
    callbacks->JumpFinalAnimationEvent();
    EXPECT_EQ(player->jumps, 2) << "an enemy has no player to tell";
}

TEST_F(AnimationControllerTest, JointStrengthStatesWriteTheLimbsSpringsThatTheRagdollTakes) {
    figure.physicsAnimation->useDynamicJointsFrequency = false;
    figure.animation->PlayJointsFrequencyAnimation("weak_3_joint", -1);
    Step();
    StickmanAnimationLimb* thigh = AnimationLimb(figure, "rleg1");
    // Copied now because the next state overwrites the same field.
    float weak = thigh->spring;
    figure.animation->PlayJointsFrequencyAnimation("strong_2_joint", -1);
    Step();
    EXPECT_GT(thigh->spring, 50 * weak) << "limp to firm";
    EXPECT_GT(thigh->damper, 0.0f);
    // The animation writes its springs to the animation limb only. This call carries them over to
    // the hinge of the matching physics limb, and both spring and damper have to arrive unchanged.
    figure.physics->MatchJointsInfo();
    HingeJoint* hip = PhysicsLimb(figure, "rleg1")->hj.get();
    EXPECT_FLOAT_EQ(hip->spring().spring, thigh->spring);
    EXPECT_FLOAT_EQ(hip->spring().damper, thigh->damper);
}

}  // namespace
