/*
 * Tests saved skeleton poses and the conversion of limb placements between an animated figure and
 * its ragdoll. The pose tests build a small skeleton, record it by name in a pose holder, disturb
 * it and apply the pose again, comparing positions and angles. The conversion tests build matching
 * animation and physics limbs with one shared offset record per limb name. They copy placements
 * from animation to ragdoll and then back, so the return test needs the forward copy to run first.
 * Expected positions are worked out here from the offset and the limb angles.
 */
#include <vector>

#include <gtest/gtest.h>

#include "StickmanFixture.h"
#include "stickman/IStickmanSkeletonHolder.h"
#include "stickman/PhysicsUtils.h"
#include "stickman/StickmanAnimationLimb.h"
#include "stickman/StickmanSkeletonPoseHolder.h"

namespace {

// A small hierarchical skeleton: spine0 at the root, spine1 above it, a head on spine1 and a
// thigh hanging from spine0.
class Skeleton : public Component, public IStickmanSkeletonHolder {
public:
    // The order is the order of creation in MakeSkeleton, and a saved pose follows it: index 3 is
    // rleg1.
    std::vector<Ref<StickmanSkeletonLimb>> limbs;
    std::vector<StickmanSkeletonLimb*> GetSkeletonLimbs() override {
        std::vector<StickmanSkeletonLimb*> out;
        for (const auto& l : limbs) out.push_back(l.get());
        return out;
    }
    // The name must belong to a limb in the list, because the result of the lookup is dereferenced
    // at once.
    Transform* Get(const std::string& name) {
        return StickmanSkeletonUtils::GetSkeletonLimb(GetSkeletonLimbs(), name)->GetLimbTransform();
    }
};

class PoseTest : public StickmanTest {
protected:
    Skeleton* MakeSkeleton() {
        GameObject* root = GameObject::Create("Skeleton");
        auto* skeleton = root->AddComponent<Skeleton>();
        // Creates one limb whose position is relative to its parent and registers it with the
        // skeleton. The limb points at its own object's transform, so turning that transform turns
        // the limb and whatever hangs from it.
        auto limb = [&](const char* name, Transform* parent, glm::vec2 at) {
            GameObject* go = GameObject::Create(name);
            go->transform()->SetParent(parent, false);
            go->transform()->setLocalPosition(glm::vec3(at, 0));
            auto* l = go->AddComponent<StickmanSkeletonLimb>();
            l->limbName = name;
            l->limb = go->transform();
            skeleton->limbs.push_back(l);
            return go->transform();
        };
        // Relative to the skeleton's object, spine0 is at (1, 2), spine1 at (1, 2.2), the head at
        // (1, 2.4) and rleg1 at (1, 2). Parents are created first because each child needs their
        // transform.
        Transform* spine0 = limb("spine0", root->transform(), {1, 2});
        Transform* spine1 = limb("spine1", spine0, {0, 0.2f});
        limb("head", spine1, {0, 0.2f});
        limb("rleg1", spine0, {0, 0});
        return skeleton;
    }
    // Sets the local angle rather than adding to it, so Turn(t, 0) undoes an earlier turn.
    static void Turn(Transform* t, float degrees) { t->setLocalRotation(Mathf::EulerZ(degrees)); }
    // Gives the world angle as a signed value: Euler angles may read 310 where the test means -50,
    // and DeltaAngle from 0 brings that back to -50.
    static float AngleOf(Transform* t) { return Mathf::DeltaAngle(0, t->eulerAngles().z); }
};

TEST_F(PoseTest, SavingTheSameNameTwiceRecordsAgainInPlace) {
    Skeleton* s = MakeSkeleton();
    StickmanSkeletonPoseHolder holder;
    // An unrelated pose comes first, so the saved one lands at index 1 and a replacement that
    // moved or erased entries would show.
    holder.poses.push_back({"default", {}});
    holder.SavePose("[initializationPose]", *s);
    // The leg turns between the two saves, so the 40 degrees checked below can come only from the
    // second recording.
    Turn(s->Get("rleg1"), 40);
    holder.SavePose("[initializationPose]", *s);
    ASSERT_EQ(holder.poses.size(), 2u);
    EXPECT_EQ(holder.poses[0].poseName, "default") << "the other pose is left alone";
    StickmanSkeletonPose* pose = holder.GetPose("[initializationPose]");
    ASSERT_EQ(pose, &holder.poses[1]) << "replaced where it was, not appended";
    ASSERT_EQ(pose->limbsLocations.size(), 4u) << "a fresh list, not the first recording extended";
    EXPECT_EQ(pose->limbsLocations[3].limbName, "rleg1");
    EXPECT_NEAR(Mathf::EulerAngles(pose->limbsLocations[3].limbLocation.rotation).z, 40.0f, 1e-3f);
}

TEST_F(PoseTest, ApplyingRestoresTheLayoutRelativeToTheRootAndUnknownNamesChangeNothing) {
    Skeleton* s = MakeSkeleton();
    StickmanSkeletonPoseHolder holder;
    Turn(s->Get("spine1"), 30);
    Turn(s->Get("rleg1"), -50);
    holder.SavePose("bent", *s);
    // Kept relative to spine0 because the root is moved before the pose is applied. With spine1 at
    // 30 degrees this is about (-0.1, 0.373): 0.2 straight up, then 0.2 along the turned spine.
    glm::vec3 headWas = s->Get("head")->position() - s->Get("spine0")->position();
    Turn(s->Get("spine1"), 0);
    Turn(s->Get("rleg1"), 0);
    // The figure has moved and turned since: the pose goes with its root.
    s->Get("spine0")->setPosition({5, 5, 0});

    // Positions are taken after the figure was straightened and moved, so a pose applied by
    // mistake would show up as a difference.
    std::vector<glm::vec3> before;
    for (auto* l : s->GetSkeletonLimbs()) before.push_back(l->GetLimbTransform()->position());
    // Two ways to miss: a holder that has poses but not this name, and a holder with no poses at
    // all.
    holder.ApplyPose("no such pose", *s);
    StickmanSkeletonPoseHolder empty;
    empty.ApplyPose("bent", *s);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(s->GetSkeletonLimbs()[i]->GetLimbTransform()->position(), before[i]);

    holder.ApplyPose("bent", *s);
    EXPECT_EQ(s->Get("spine0")->position(), glm::vec3(5, 5, 0)) << "the root keeps its place";
    // spine0 was never turned, so the world angles read here equal the local ones set before
    // saving.
    EXPECT_NEAR(AngleOf(s->Get("spine1")), 30.0f, 1e-3f);
    EXPECT_NEAR(AngleOf(s->Get("rleg1")), -50.0f, 1e-3f);
    glm::vec3 head = s->Get("head")->position() - s->Get("spine0")->position();
    EXPECT_NEAR(glm::distance(head, headWas), 0.0f, 1e-5f);
}

TEST_F(PoseTest, AppliedLimbsTurnAboutZOnlyWhateverTheRootHolds) {
    Skeleton* s = MakeSkeleton();
    StickmanSkeletonLimbLocation location;
    location.position = {0.5f, 0.5f, 0};
    location.rotation = Mathf::EulerZ(25);
    Transform* root = s->Get("spine0");
    // The root is tilted out of the plane on purpose. A limb that simply inherited this rotation
    // would have non-zero x and y parts in its quaternion; a pure turn about z has neither.
    root->setRotation(Mathf::Euler({30, 40, 60}));
    Transform* head = s->Get("head");
    PhysicsUtils::ApplyLimbLocationRelative(root, head, location);
    glm::quat q = head->rotation();
    EXPECT_NEAR(q.x, 0.0f, 1e-6f);
    EXPECT_NEAR(q.y, 0.0f, 1e-6f);
    // The stored offset is added in world axes: the root's 60 degree turn about z does not swing
    // (0.5, 0.5) round.
    EXPECT_NEAR(head->position().x, root->position().x + 0.5f, 1e-5f);
    EXPECT_NEAR(head->position().y, root->position().y + 0.5f, 1e-5f);
}

// A figure of five limbs on each side whose conversion offsets are all (0.1, 0.3) turned 30°,
// laid out with every animated limb turned 40°.
class ConversionTest : public StickmanTest {
protected:
    void SetUp() override {
        StickmanTest::SetUp();
        GameObject* root = GameObject::Create("Figure");
        physicsAnimation = root->AddComponent<StickmanPhysicsAnimation>();
        GameObject* a = GameObject::Create("Animation");
        a->transform()->SetParent(root->transform(), false);
        animation = a->AddComponent<StickmanAnimationController>();
        GameObject* p = GameObject::Create("Physics");
        p->transform()->SetParent(root->transform(), false);
        physics = p->AddComponent<StickmanPhysicsController>();
        physicsAnimation->animationController = animation;
        physicsAnimation->physicsController = physics;
        // The link runs both ways: the shared component knows both controllers, and the physics
        // controller refers back to it.
        physics->animationPhysicsController = physicsAnimation;
        float x = 0;
        for (const char* name : kNames) {
            GameObject* ga = GameObject::Create(name);
            ga->transform()->SetParent(a->transform(), false);
            // Limbs stand one unit apart along x at height 1, in the order of kNames, so rarm2 is
            // at (0, 1) and rleg2 at (4, 1). The physics limbs get no placement here; the tests
            // place them through the conversion.
            ga->transform()->SetPositionAndRotation({x, 1, 0}, Mathf::EulerZ(40));
            auto* al = ga->AddComponent<StickmanAnimationLimb>();
            al->limbName = name;
            al->limb = ga->transform();
            animation->animationLimbs.push_back(al);
            GameObject* gp = GameObject::Create(name);
            gp->transform()->SetParent(p->transform(), false);
            auto* pl = gp->AddComponent<StickmanPhysicsLimb>();
            pl->limbName = name;
            pl->limb = gp->transform();
            physics->physicsLimbs.push_back(pl);
            // The records are matched to limbs by name and hold the offset first, then the extra
            // turn of 30 degrees.
            animation->initializationPoseConvertionGroup.convertionInfos.push_back(
                {name, kOffset, Mathf::EulerZ(30)});
            x += 1;
        }
    }

    glm::vec3 Placed(const std::string& name) {
        return StickmanSkeletonUtils::GetSkeletonPhysicsLimb(physics, name)
            ->transform()
            ->position();
    }
    glm::vec3 Animated(const std::string& name) {
        return StickmanSkeletonUtils::GetSkeletonAnimationLimb(animation, name)
            ->transform()
            ->position();
    }

    // One limb of each kind the conversion distinguishes: arm, foot, torso, thigh and shin.
    static constexpr const char* kNames[] = {"rarm2", "lleg3", "spine1", "rleg1", "rleg2"};
    // The x and y parts differ in size, so a wrong quarter turn or a wrong sign gives a different
    // point and cannot pass unnoticed.
    static constexpr glm::vec3 kOffset{0.1f, 0.3f, 0.0f};
    StickmanPhysicsAnimation* physicsAnimation = nullptr;
    StickmanAnimationController* animation = nullptr;
    StickmanPhysicsController* physics = nullptr;
};

TEST_F(ConversionTest, FacingLeftMirrorsOnlyTheArmAndFootOffsets) {
    struct Expectation {
        const char* name;
        float turn;     // the extra quarter turns applied to the offset
        bool mirrored;  // whether facing left flips it
    };
    const Expectation table[] = {{"rarm2", 0, true},
                                 {"lleg3", 0, true},
                                 {"rleg1", 90, false},
                                 {"rleg2", 90, false},
                                 {"spine1", 270, false}};
    for (PhysicsCharacterOrientation side :
         {PhysicsCharacterOrientation::right, PhysicsCharacterOrientation::left}) {
        physics->physicsCharacterOrientation = side;
        int calls = 0;
        physics->CloneLimbsToAnimationLimbs([&calls](Rigidbody*) { ++calls; });
        EXPECT_EQ(calls, 5) << "the function runs once per limb";
        for (const Expectation& e : table) {
            // For rarm2 at (0, 1) the offset turned by 40 degrees is about (-0.116, 0.294). Facing
            // right the limb goes to (-0.116, 1.294); facing left the sign flips both parts and it
            // goes to (0.116, 0.706).
            glm::vec3 offset = Mathf::EulerZ(40 + e.turn) * kOffset;
            float sign = (e.mirrored && side == PhysicsCharacterOrientation::left) ? -1.0f : 1.0f;
            glm::vec3 expected = Animated(e.name) + sign * offset;
            EXPECT_NEAR(glm::distance(Placed(e.name), expected), 0.0f, 1e-5f)
                << e.name << (side == PhysicsCharacterOrientation::left ? " left" : " right");
            float turn = StickmanSkeletonUtils::GetSkeletonPhysicsLimb(physics, e.name)
                             ->transform()
                             ->eulerAngles()
                             .z;
            // 40 degrees from the animated limb plus 30 from the record, whichever way the figure
            // faces.
            EXPECT_NEAR(turn, 70.0f, 1e-3f) << e.name << ": animated turn times the record's";
        }
    }
}

TEST_F(ConversionTest, AnimatedLimbsReturnOntoTheRagdoll) {
    // Places the ragdoll first, then throws the animated limbs to (9, 9) with no turn, so that the
    // checks below cannot pass on values left over from SetUp.
    physics->CloneLimbsToAnimationLimbs();
    for (const char* name : kNames)
        StickmanSkeletonUtils::GetSkeletonAnimationLimb(animation, name)
            ->transform()
            ->SetPositionAndRotation({9, 9, 0}, Mathf::EulerZ(0));
    physics->CloneAnimationLimbsToPhysicsLimbs(animation);
    for (const char* name : kNames) {
        Transform* a =
            StickmanSkeletonUtils::GetSkeletonAnimationLimb(animation, name)->transform();
        // The ragdoll limb stands at 70 degrees and the record's 30 are taken off again, giving
        // the original 40.
        EXPECT_NEAR(Mathf::DeltaAngle(a->eulerAngles().z, 40.0f), 0.0f, 1e-3f) << name;
    }
    // Torso, thighs and shins come back by the inverse offset; arms and feet are then set
    // from the offset turned a quarter (arms) or three quarters (feet) about the ragdoll limb.
    Transform* spineBody =
        StickmanSkeletonUtils::GetSkeletonPhysicsLimb(physics, "spine1")->transform();
    // Only the angle makes a full round trip, so positions are compared with the ragdoll limb and
    // not with the start. spine1 began at (2, 1) and comes back to about (2.54, 0.92), because the
    // offset is turned by 310 degrees going out but by 70 coming back.
    EXPECT_NEAR(glm::distance(Animated("spine1"), spineBody->TransformPoint(-kOffset)), 0.0f,
                1e-5f);
    Transform* armBody =
        StickmanSkeletonUtils::GetSkeletonPhysicsLimb(physics, "rarm2")->transform();
    EXPECT_NEAR(
        glm::distance(Animated("rarm2"), armBody->TransformPoint(Mathf::EulerZ(90) * kOffset)),
        0.0f, 1e-5f);
    Transform* footBody =
        StickmanSkeletonUtils::GetSkeletonPhysicsLimb(physics, "lleg3")->transform();
    EXPECT_NEAR(
        glm::distance(Animated("lleg3"), footBody->TransformPoint(Mathf::EulerZ(270) * kOffset)),
        0.0f, 1e-5f);
}

}  // namespace
