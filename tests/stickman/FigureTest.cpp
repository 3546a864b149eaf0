/*
 * Runs a spawned figure's animated skeleton and its ragdoll side by side and checks wiring,
 * take-off, stunt poses, joint stiffness, grabbing, damage and splitting. Most tests spawn a
 * figure, launch its ragdoll, step the simulation and then read limbs and joints. The helpers turn
 * both skeletons into lists of bend angles in kJoints order, so one index means the same joint on
 * either side and poses compare number by number. The gap between hinge pivots tells separately
 * whether the ragdoll still holds together.
 */
#include <cmath>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StickmanFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/render/SpriteRenderer.h"
#include "stickman/IStickmanPlayer.h"
#include "stickman/StickmanAnimationCallbacks.h"
#include "stickman/StickmanAnimationLimb.h"

namespace {

// What the player does with its figure's take-off report.
class TakeOff : public Component, public IStickmanPlayer {
public:
    // Must be set before the take-off event arrives, because JumpCallback uses it without a check.
    Ref<StickmanPhysicsAnimation> figure;
    int reports = 0;
    void JumpCallback() override {
        // Counting here shows how often the event got as far as the player, while the forwarded
        // call is what launches the ragdoll.
        ++reports;
        figure->JumpCallback();
    }
};

// Each jointed limb with the limb it hangs from.
const char* const kJoints[][2] = {{"spine1", "spine0"}, {"spine2", "spine1"}, {"head", "spine2"},
                                  {"rarm1", "spine2"},  {"rarm2", "rarm1"},   {"larm1", "spine2"},
                                  {"larm2", "larm1"},   {"rleg1", "spine0"},  {"rleg2", "rleg1"},
                                  {"rleg3", "rleg2"},   {"lleg1", "spine0"},  {"lleg2", "lleg1"},
                                  {"lleg3", "lleg2"}};

class FigureTest : public StickmanTest {
protected:
    // Angle of each jointed limb against its parent limb, on one skeleton or the other. The
    // ragdoll's limbs are measured in the frames of their animated twins.
    std::vector<float> AnimatedBends(const Figure& f) {
        std::vector<float> bends;
        // The parent's angle goes first, so the result is the signed turn from parent to limb the
        // short way round: a parent at 350 degrees with a limb at 10 gives 20, not -340.
        for (const auto& j : kJoints)
            bends.push_back(
                Mathf::DeltaAngle(AnimationLimb(f, j[1])->transform()->eulerAngles().z,
                                  AnimationLimb(f, j[0])->transform()->eulerAngles().z));
        return bends;
    }
    std::vector<float> RagdollBends(const Figure& f) {
        const auto& group = f.animation->GetInitializationConvertionGroup().convertionInfos;
        auto turn = [&](const char* name) {
            float frame =
                Mathf::EulerAngles(
                    StickmanSkeletonUtils::GetConvertionInfo(group, name).relativeRotation)
                    .z;
            // Taking off the limb's own frame angle makes ragdoll and animation comparable: a limb
            // at 100 degrees whose relativeRotation has a z angle of 90 counts as turned by 10.
            // The result may be negative, which does no harm because DeltaAngle below works round
            // the circle.
            return PhysicsLimb(f, name)->transform()->eulerAngles().z - frame;
        };
        std::vector<float> bends;
        for (const auto& j : kJoints) bends.push_back(Mathf::DeltaAngle(turn(j[1]), turn(j[0])));
        return bends;
    }
    static float WorstDifference(const std::vector<float>& a, const std::vector<float>& b) {
        // The largest single difference is kept, not an average, so one joint far off cannot hide
        // behind twelve good ones: differences of 3, 4 and 20 give 20. Both lists must have the
        // same length and order, since b is indexed by a's size.
        float worst = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            worst = std::max(worst, std::fabs(Mathf::DeltaAngle(a[i], b[i])));
        return worst;
    }
    // How far each jointed limb's pivot has come off the point of its parent it hangs from.
    static float PivotGap(const Figure& f, const char* name) {
        StickmanPhysicsLimb* limb = PhysicsLimb(f, name);
        HingeJoint* hj = limb->hj.get();
        // The root has no hinge and reads as 0. A limb whose hinge was destroyed reads as 0 too,
        // so a small gap proves attachment only once the hinge is known to exist; the splitting
        // test asserts that first.
        if (!hj || !hj->connectedBody()) return 0;
        // Each anchor is local to its own body, so both are taken to world space before measuring.
        // An intact hinge keeps the two points together.
        glm::vec3 own = limb->transform()->TransformPoint(hj->anchor());
        glm::vec3 parent = hj->connectedBody()->transform()->TransformPoint(hj->connectedAnchor());
        return glm::distance(own, parent);
    }
    static bool AnySpriteEnabled(GameObject* root) {
        // The true argument includes inactive children. Without it a ragdoll that is switched off
        // would yield no sprites, and the check that it is hidden would pass without looking at
        // any.
        for (SpriteRenderer* s : root->GetComponentsInChildren<SpriteRenderer>(true))
            if (s->enabled()) return true;
        return false;
    }
    static bool AllSpritesEnabled(GameObject* root) {
        // A root with no sprites at all also counts as all enabled.
        for (SpriteRenderer* s : root->GetComponentsInChildren<SpriteRenderer>(true))
            if (!s->enabled()) return false;
        return true;
    }
    // The ragdoll switched on high in the air, still, with the strongest joints held.
    Figure Airborne(glm::vec2 at = {0, 100}) {
        Figure f = SpawnFigure(at);
        StepPhysics(2);
        // Has to be off for the joints to stay as set here: with it left on, a long flight makes
        // them go limp, as the test of landing shows.
        f.physicsAnimation->useDynamicJointsFrequency = false;
        // The zero launches the ragdoll without a push, so the stunt tests start from a figure
        // that is only falling.
        f.physicsAnimation->RunJump({0, 1}, 0);
        f.animation->PlayJointsFrequencyAnimation("strong_2_joint", -1);
        return f;
    }
};

TEST_F(FigureTest, ThePrefabCarriesBothSkeletonsInTheLimbOrderWithTheirTables) {
    Figure f = SpawnFigure({0, 0});
    ASSERT_EQ(f.animation->animationLimbs.size(), 14u);
    ASSERT_EQ(f.physics->physicsLimbs.size(), 14u);
    // One index runs through skeletonLimbs, animationLimbs and physicsLimbs, so this also proves
    // that the two skeletons can be paired by position and not only by name.
    for (int i = 0; i < 14; ++i) {
        const std::string name = StickmanSkeletonUtils::skeletonLimbs[i];
        EXPECT_EQ(f.animation->animationLimbs[i]->GetLimbName(), name);
        StickmanPhysicsLimb* limb = f.physics->physicsLimbs[i].get();
        EXPECT_EQ(limb->GetLimbName(), name);
        EXPECT_EQ(limb->gameObject()->layer(), static_cast<int>(Layer::PlayerLimb)) << name;
        EXPECT_EQ(limb->GetPhysicsLimbType(),
                  name == "spine0" ? PhysicsLimbType::root : PhysicsLimbType::child)
            << name;
        // The root hangs from nothing, so it is the one limb without a hinge; the other thirteen
        // each need one.
        EXPECT_EQ(limb->hj.assigned(), name != "spine0") << name;
        int order = StickmanSkeletonUtils::limbsOrderLayers().at(name);
        EXPECT_EQ(limb->spriteRenderer->sortingOrder(), order) << name;
        EXPECT_EQ(f.animation->animationLimbs[i]->spriteRenderer->sortingOrder(), order) << name;
        EXPECT_FLOAT_EQ(limb->rb->mass(),
                        StickmanSkeletonUtils::physicsLimbsInfo().at(name).defaultLimbMass)
            << name;
        EXPECT_FLOAT_EQ(limb->rb->maxAngularVelocity(), 10.0f);
    }
    ASSERT_NE(f.animation->posesHolder.GetPose("default"), nullptr);
    EXPECT_EQ(f.animation->posesHolder.GetPose("default")->limbsLocations.size(), 14u);
    EXPECT_NE(f.animation->posesHolder.GetPose("[initializationPose]"), nullptr);
    ASSERT_EQ(f.physics->grabLimbs.size(), 2u);
    // The order matters: entry 0 is the rarm2 hand and entry 1 the larm2 hand, and the bar test
    // relies on entry 0 having a usable grab point.
    EXPECT_EQ(f.physics->grabLimbs[0].limb.get(), PhysicsLimb(f, "rarm2")->rb.get());
    EXPECT_EQ(f.physics->grabLimbs[1].limb.get(), PhysicsLimb(f, "larm2")->rb.get());
    EXPECT_TRUE(f.physics->groundedLayerMask.Contains(static_cast<int>(Layer::Ground)));
    EXPECT_TRUE(f.physics->grabMask.Contains(static_cast<int>(Layer::Grab)));
    EXPECT_FALSE(f.physics->jointsFrequencyConditions.empty());
    EXPECT_GT(f.physics->collisionDamageParameters.maxCollisionDamage,
              f.physics->collisionDamageParameters.minCollisionDamageThreshold);
    // About 1.8 standing: the feet on the ground, the top of the head 0.36 above the neck.
    Step();
    float headTop = AnimationLimb(f, "head")->transform()->position().y + 0.36f;
    // With the 0.36 taken off again, this wants the head limb's own position at 1.44, give or take
    // 0.06.
    EXPECT_NEAR(headTop, 1.8f, 0.06f);
    EXPECT_NEAR(AnimationLimb(f, "rleg3")->transform()->position().y, 0.06f, 0.03f)
        << "the ankle one foot's thickness above the ground";
}

TEST_F(FigureTest, BeforeLaunchOnlyTheAnimatedSkeletonShowsAndTheStandingJumpWaitsForItsTakeOff) {
    Ground();
    Figure f = SpawnFigure({0, 0});
    auto* player = f.root->AddComponent<TakeOff>();
    player->figure = f.physicsAnimation;
    // Puts the test's player between the animation event and the figure: the callbacks component
    // reports to it, and it passes the call on to the figure, which then launches the ragdoll.
    f.animation->GetComponent<StickmanAnimationCallbacks>()->stickmanPlayer = player;
    RunFor(1.0);
    EXPECT_FALSE(f.physics->gameObject()->activeInHierarchy()) << "the ragdoll is off";
    EXPECT_FALSE(AnySpriteEnabled(f.physics->gameObject())) << "and hidden";
    EXPECT_TRUE(AllSpritesEnabled(f.animation->gameObject()));
    EXPECT_EQ(f.animation->animator->GetCurrentStateName(0), "standing_idle");

    // This only asks for the jump. The figure stays animated until the take-off event has
    // travelled through the player, so the ragdoll must not appear yet.
    f.physicsAnimation->JumpFromPosition({0, 1}, 300);
    float asked = Time::time();
    // Ends at the first report or after one second, so an event that never comes fails the
    // assertion below instead of hanging the test. The ragdoll is checked before each step, which
    // covers every moment up to the take-off.
    while (player->reports == 0 && Time::time() < asked + 1.0f) {
        EXPECT_FALSE(f.physics->gameObject()->activeInHierarchy())
            << "no launch before the take-off frame, at " << Time::time() - asked << " s";
        Step();
    }
    ASSERT_EQ(player->reports, 1);
    float tookOff = Time::time() - asked;
    EXPECT_GT(tookOff, 0.35f);
    EXPECT_LT(tookOff, 0.45f);
    EXPECT_TRUE(f.physics->gameObject()->activeInHierarchy());
    EXPECT_TRUE(AllSpritesEnabled(f.physics->gameObject()));
    EXPECT_FALSE(AnySpriteEnabled(f.animation->gameObject()));
    // Measured at take-off, so the rise checked below comes from the push alone and not from where
    // the figure stood.
    float hips = PhysicsLimb(f, "spine0")->transform()->position().y;
    RunFor(0.4);
    EXPECT_GT(PhysicsLimb(f, "spine0")->transform()->position().y, hips + 1.0f) << "pushed up";
    EXPECT_EQ(player->reports, 1) << "the blend raised the event twice; the second was dropped";
}

TEST_F(FigureTest, InTheAirWithStrongJointsEveryStuntIsReachedWithinHalfASecond) {
    // Stunts that are movements loop through their motion; the ragdoll follows it a few frames
    // behind, so they are compared with the animation up to 0.1 s earlier.
    const std::set<std::string> movements = {"stunt_caterpillar_0", "stunt_rock_0",
                                             "stunt_solider_1", "stunt_stunned_0"};
    for (const char* stunt :
         {"stunt_flip_0", "stunt_stretch_0", "stunt_star_0", "stunt_half_0", "stunt_caterpillar_0",
          "stunt_ninja_0", "stunt_parachute_0", "stunt_parachute_1", "stunt_rock_0", "stunt_rock_1",
          "stunt_solider_0", "stunt_solider_1", "stunt_student_0", "stunt_student_1",
          "stunt_stunned_0", "stunt_superman_0", "stunt_twine_0", "stunt_yoga_0"}) {
        // Rebuilds the fixture for each stunt, so no figure, pose or clock time carries over from
        // the one before.
        TearDown();
        SetUp();
        Figure f = Airborne();
        StepPhysics(25);
        f.physicsAnimation->ActivateStunt(stunt);
        // Five steps of 0.02 s make the 0.1 s allowed to moving stunts. Held poses get no
        // allowance and are compared with the current animation only.
        const int lag = movements.count(stunt) ? 5 : 0;
        std::deque<std::vector<float>> animated;
        // Larger than any difference between two angles, so the first comparison replaces it.
        float best = 360;
        for (int step = 0; step < 25; ++step) {
            StepPhysics();
            animated.push_back(AnimatedBends(f));
            // Keeps the current pose and up to lag earlier ones: six for a moving stunt, one for a
            // held pose.
            if (static_cast<int>(animated.size()) > lag + 1) animated.pop_front();
            std::vector<float> ragdoll = RagdollBends(f);
            // The worst joint is taken within a pose, then the best over poses and steps. The
            // stunt counts as reached if at one moment all thirteen joints were within 15 degrees
            // together; joints that arrive at different times do not add up to a pass.
            for (const auto& pose : animated) best = std::min(best, WorstDifference(pose, ragdoll));
        }
        EXPECT_LE(best, 15.0f) << stunt;
        // Checked after the last step, so a pose reached by pulling the limbs off their pivots
        // fails as well.
        for (const auto& j : kJoints) EXPECT_LT(PivotGap(f, j[0]), 0.03f) << stunt << " " << j[0];
    }
}

TEST_F(FigureTest, StrongJointsNeitherShakeInTheAirNorOnTheGround) {
    for (const char* stunt : {"stunt_superman_0", "stunt_twine_0", "stunt_half_0"}) {
        TearDown();
        SetUp();
        Figure f = Airborne();
        f.physicsAnimation->ActivateStunt(stunt);
        // Fifty steps are one second, enough for the figure to get into the pose, so the movement
        // towards it is not measured as shaking.
        StepPhysics(50);
        // Shaking shows as joints changing direction from one step to the next: the change
        // of a joint's step over the next step.
        std::vector<float> older = RagdollBends(f);
        StepPhysics();
        std::vector<float> old = RagdollBends(f);
        float shake = 0;
        for (int step = 0; step < 40; ++step) {
            StepPhysics();
            std::vector<float> now = RagdollBends(f);
            // Compares two successive steps of the same joint. A joint turning steadily by 5
            // degrees per step gives 0, while one that goes 2 forward and then 1 back gives 3 and
            // is over the limit.
            for (std::size_t i = 0; i < now.size(); ++i)
                shake = std::max(shake, std::fabs(Mathf::DeltaAngle(old[i], now[i]) -
                                                  Mathf::DeltaAngle(older[i], old[i])));
            // older has to take the value of old before old is overwritten; the other way round
            // both would hold the newest bends and the next comparison would see no earlier step.
            older = old;
            old = now;
        }
        // A shaking chain reverses by tens of degrees per step; a held pose sways slowly.
        EXPECT_LT(shake, 2.5f) << stunt << ": degrees per step per step while holding the pose";
    }

    TearDown();
    SetUp();
    Ground();
    Figure lying = Airborne({0, 1});
    lying.physicsAnimation->ActivateStunt("stunt_stretch_0");
    RunPhysicsFor(4.0f);
    // The maximum over every limb for 25 steps, half a second, so a single twitch of one limb is
    // enough to fail.
    float fastest = 0;
    for (int step = 0; step < 25; ++step) {
        StepPhysics();
        for (const auto& limb : lying.physics->physicsLimbs)
            fastest = std::max(fastest, std::fabs(limb->rb->angularVelocity().z));
    }
    EXPECT_LT(fastest, 1.0f) << "rad/s, lying on the ground four seconds after the drop";
    for (const auto& j : kJoints) EXPECT_LT(PivotGap(lying, j[0]), 0.03f) << j[0];
}

TEST_F(FigureTest, JointsGoLimpOnALongFlightAndFirmUpAfterLanding) {
    using S = JointsFrequencyState;
    // An 80 unit drop takes the square root of 2 * 80 / 9.81, about 4.0 s. The checks at roughly
    // 1.0, 3.3 and 3.8 s after launch therefore all fall before the landing; a higher ground would
    // break the later ones.
    Ground(-80.0f);  // about 4 s of falling
    Figure f = SpawnFigure({0, 0});
    StepPhysics(2);
    f.physicsAnimation->RunJump({0, 1}, 0);
    RunPhysicsFor(1.0f);
    EXPECT_EQ(f.physics->jointsFrequencyState(), S::strong_1_joint) << "firm for the stunts";
    RunPhysicsFor(2.3f);
    EXPECT_EQ(f.physics->jointsFrequencyState(), S::weak_2_joint) << "a long flight goes limp";
    RunPhysicsFor(0.5f);
    ASSERT_EQ(f.physics->GetGroundedLimbsCount(), 0);
    // Read late in the flight while the joints are still limp, as the baseline for the spring
    // after landing. The spring is kept on the animated limb, not on the ragdoll's.
    float limp = AnimationLimb(f, "spine1")->spring;
    while (f.physics->GetGroundedLimbsCount() == 0 && Time::time() < 10) StepPhysics();
    // Tells a real landing from a loop that merely ran into its time limit.
    ASSERT_GT(f.physics->GetGroundedLimbsCount(), 0);
    StepPhysics(3);
    EXPECT_EQ(f.physics->jointsFrequencyState(), S::weak_1_joint) << "soft on impact";
    RunPhysicsFor(1.5f);
    EXPECT_EQ(f.physics->jointsFrequencyState(), S::strong_1_joint) << "then firm again";
    // Comparing the spring itself shows that the change of state also reaches the joints and is
    // not just a label.
    EXPECT_GT(AnimationLimb(f, "spine1")->spring, 10 * limp);
}

TEST_F(FigureTest, AHandTouchingABarHoldsItUntilUngrab) {
    Figure f = SpawnFigure({0, 10});
    StepPhysics(2);
    f.physicsAnimation->RunJump({0, 1}, 0);
    Transform* hand = f.physics->grabLimbs[0].grabPoint.get();
    // The bar is created around the hand's present place and only after the launch, so the hand is
    // already within reach at the next step and nothing has to swing towards it.
    GameObject* bar =
        Slab("Bar", {hand->position().x, hand->position().y}, {0.6f, 0.08f}, Layer::Grab);
    // Taken before the step that grabs, so it is the place where the hand met the bar.
    glm::vec3 held = hand->position();
    Step();
    ASSERT_TRUE(f.physics->isGrabbing());
    EXPECT_EQ(f.physics->grabLimbs[0].connectionHJ->connectedBody(),
              bar->GetComponent<Rigidbody>());
    float hips = PhysicsLimb(f, "spine0")->transform()->position().y;
    RunFor(1.0);
    EXPECT_TRUE(f.physics->isGrabbing());
    EXPECT_LT(glm::distance(hand->position(), held), 0.1f) << "the hand stays on the bar";
    EXPECT_GT(PhysicsLimb(f, "spine0")->transform()->position().y, hips - 2.0f)
        << "the body hangs below it instead of falling (free fall: 4.9 m in a second)";
    f.physics->Ungrab(false);
    RunFor(0.5);
    EXPECT_FALSE(f.physics->isGrabbing());
    // Half a second of free fall covers about 1.2 units, so 0.8 leaves room for a slower start but
    // rules out a hand that is still held.
    EXPECT_GT(glm::distance(hand->position(), held), 0.8f) << "and drops once let go";
}

TEST_F(FigureTest, AFallFromTenUnitsHurtsAndFlashes) {
    Ground();
    Figure f = SpawnFigure({0, 10});
    int contacts = 0;
    std::vector<LimbCollisionDamage> hurts;
    f.physics->OnLimbCollisionDamage.Subscribe(
        Callback<const CollisionDamageArgs&, StickmanPhysicsLimb*>::From(
            [&](const CollisionDamageArgs&, StickmanPhysicsLimb*) { ++contacts; }));
    // Separate from the event above: every entry here carries a computed damage, and its count
    // shows that the hit was hard enough to hurt.
    f.physics->OnLimbCollision.Subscribe(
        Callback<const Collision&, StickmanPhysicsLimb*, LimbCollisionDamage>::From(
            [&](const Collision&, StickmanPhysicsLimb*, LimbCollisionDamage d) {
                hurts.push_back(d);
            }));
    StepPhysics(2);
    // The direction has no effect on the speed because the push is zero; the figure simply drops.
    f.physicsAnimation->RunJump({1, 0}, 0);
    bool flashed = false;
    // A fall of 10 units lasts about 1.4 s and 150 steps are 3 s, which leaves time to hit, flash
    // and come to rest.
    for (int step = 0; step < 150; ++step) {
        StepPhysics();
        // Looked at after every step and remembered, because a colour that has gone back to normal
        // by the end would otherwise be missed.
        for (const auto& limb : f.physics->physicsLimbs)
            flashed = flashed || limb->spriteRenderer->color() != limb->normalLimbColor;
    }
    EXPECT_GT(contacts, 0);
    ASSERT_FALSE(hurts.empty()) << "the impact is above the damage threshold";
    EXPECT_GT(hurts[0].damage, hurts[0].minDamage);
    EXPECT_TRUE(flashed) << "a hurt limb flashes";
    EXPECT_GT(f.physics->GetGroundedLimbsCount(), 0);
    EXPECT_LT(PhysicsLimb(f, "spine0")->transform()->position().y, 0.5f) << "it lies on the ground";
}

TEST_F(FigureTest, SplittingLetsGoOfTheChosenLimbsAndNoOthers) {
    Figure f = Airborne({0, 50});
    StepPhysics(10);
    const std::set<std::string> chosen = {"rarm1", "lleg2", "head"};
    // Only the hinge goes, not the limb. What hangs further out keeps its own hinge, so rarm2
    // should leave together with rarm1 and lleg3 with lleg2.
    for (const std::string& name : chosen) Destroy(PhysicsLimb(f, name.c_str())->hj.get());
    Step();
    // A blow from the middle of the body, as a death by explosion would give.
    glm::vec3 centre = PhysicsLimb(f, "spine1")->transform()->position();
    for (const auto& limb : f.physics->physicsLimbs) {
        glm::vec3 away = limb->rb->worldCenterOfMass() - centre;
        // A limb whose centre of mass lies exactly at the blow has no direction, and normalizing a
        // zero vector would give invalid numbers, so it gets no speed. All others start outwards
        // at 4 units per second.
        limb->rb->setVelocity(glm::length(away) > 0 ? glm::normalize(away) * 4.0f : glm::vec3(0));
    }
    RunPhysicsFor(0.5f);
    for (const auto& j : kJoints) {
        StickmanPhysicsLimb* limb = PhysicsLimb(f, j[0]);
        if (chosen.count(j[0])) {
            EXPECT_FALSE(limb->hj) << j[0];
            // With the hinge gone there is no anchor left to measure from, so the distance is
            // taken between the two limbs' own positions.
            glm::vec3 pivot = PhysicsLimb(f, j[1])->transform()->position();
            EXPECT_GT(glm::distance(limb->transform()->position(), pivot), 0.8f)
                << j[0] << " flew off";
        } else {
            // Asserted before the gap is read, since PivotGap would also return 0 for a limb that
            // had lost its hinge.
            ASSERT_TRUE(limb->hj) << j[0];
            EXPECT_LT(PivotGap(f, j[0]), 0.03f) << j[0] << " stays on";
        }
    }
}

}  // namespace
