/*
 * Pins down the rules the figure's code relies on: limb name tables, angle folding, signed angles,
 * layer masks, collision damage, closest collider points and conversion records. Most tests call
 * static helpers with fixed inputs and compare the results with worked values. The closest point
 * test also builds real box colliders and steps physics before it queries them. Boundary inputs
 * such as 180 degrees, an empty list, a tie or an unknown name are included because other code may
 * depend on the exact result.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "StickmanFixture.h"
#include "platform/physics/Collision.h"
#include "stickman/PhysicsUtils.h"

namespace {

class SkeletonRulesTest : public StickmanTest {};

TEST_F(SkeletonRulesTest, LimbTablesFollowTheCanonicalNames) {
    EXPECT_EQ(StickmanSkeletonUtils::GetSkeletonLimbID("spine0"), 1);
    EXPECT_EQ(StickmanSkeletonUtils::GetSkeletonLimbID("head"), 0);
    EXPECT_EQ(StickmanSkeletonUtils::GetSkeletonLimbID("lleg3"), 13);
    EXPECT_EQ(StickmanSkeletonUtils::GetSkeletonLimbID("Spine0"), -1) << "names are case-sensitive";
    EXPECT_EQ(StickmanSkeletonUtils::GetSkeletonLimbID("tail"), -1);
    // Each canonical name must have an entry in all three tables; a limb added to the list but not
    // to a table fails here under its name.
    for (const char* name : StickmanSkeletonUtils::skeletonLimbs) {
        EXPECT_EQ(StickmanSkeletonUtils::limbsOrderLayers().count(name), 1u) << name;
        EXPECT_EQ(StickmanSkeletonUtils::limbsWeaponIKPriority().count(name), 1u) << name;
        EXPECT_EQ(StickmanSkeletonUtils::physicsLimbsInfo().count(name), 1u) << name;
    }
    EXPECT_EQ(StickmanSkeletonUtils::limbsOrderLayers().at("rarm2"), 75);
    EXPECT_EQ(StickmanSkeletonUtils::limbsOrderLayers().at("larm2"), -45);
    EXPECT_FLOAT_EQ(StickmanSkeletonUtils::physicsLimbsInfo().at("spine1").defaultLimbMass,
                    1.6327f);
}

// An input angle and the expected result of each of the two folding functions.
struct FoldCase {
    float angle, standart, arms;
};

TEST_F(SkeletonRulesTest, AngleFoldingTables) {
    // Below 180 and above -180 both functions return the angle unchanged. From 180 up the first
    // takes off a full turn (200 to -160) and the second changes nothing. At -180 and below the
    // first gives -180 minus the angle (-190 to 10), while the second adds a full turn only below
    // -180 (-190 to 170).
    const FoldCase cases[] = {
        {180, -180, 180}, {-180, 0, -180},  {179, 179, 179}, {-190, 10, 170}, {-270, 90, 90},
        {-181, 1, 179},   {200, -160, 200}, {0, 0, 0},       {359, -1, 359},  {-360, 180, 0},
    };
    for (const FoldCase& c : cases) {
        EXPECT_FLOAT_EQ(PhysicsUtils::StandartClampAngle(c.angle), c.standart) << c.angle;
        EXPECT_FLOAT_EQ(PhysicsUtils::ArmsClampAngle(c.angle), c.arms) << c.angle;
    }
}

TEST_F(SkeletonRulesTest, SignedAnglesAreShortTurnsFromUp) {
    EXPECT_NEAR(PhysicsUtils::GetSignedAngle(glm::vec2(0, 1)), 0.0f, 1e-4f);
    // Turning from up towards the right counts as positive, and straight down gives 180 rather
    // than -180.
    EXPECT_NEAR(PhysicsUtils::GetSignedAngle(glm::vec2(1, 0)), 90.0f, 1e-4f);
    EXPECT_NEAR(PhysicsUtils::GetSignedAngle(glm::vec2(-1, 0)), -90.0f, 1e-4f);
    EXPECT_NEAR(PhysicsUtils::GetSignedAngle(glm::vec2(0, -1)), 180.0f, 1e-4f);
    // With two rotations the result is the second minus the first, taken the short way: from 10 to
    // 350 is -20, and from -170 to 170 is 340, which is also -20.
    EXPECT_NEAR(PhysicsUtils::GetSignedAngle(Mathf::EulerZ(10), Mathf::EulerZ(350)), -20.0f, 1e-3f);
    EXPECT_NEAR(PhysicsUtils::GetSignedAngle(Mathf::EulerZ(-170), Mathf::EulerZ(170)), -20.0f,
                1e-3f);
}

TEST_F(SkeletonRulesTest, LayerMaskTestTakesTheLayerModuloThirtyTwo) {
    // Mask 8 has only bit 3 set. Layer 35 leaves remainder 3 when divided by 32, so it matches
    // too.
    EXPECT_TRUE(PhysicsUtils::LayerIsInLayerMask(3, LayerMask{8}));
    EXPECT_TRUE(PhysicsUtils::LayerIsInLayerMask(35, LayerMask{8}));
    EXPECT_FALSE(PhysicsUtils::LayerIsInLayerMask(4, LayerMask{8}));
    EXPECT_FALSE(PhysicsUtils::LayerIsInLayerMask(0, LayerMask{0}));
}

TEST_F(SkeletonRulesTest, CollisionDamageIsSpeedTimesImpulseTimesFive) {
    Collision resting;
    resting.impulse = glm::vec3(0, 500, 0);
    EXPECT_FLOAT_EQ(PhysicsUtils::GetDamageByCollision(resting), 0.0f)
        << "a contact that did not move hurts nothing, whatever it pushes";
    Collision hit;
    hit.relativeVelocity = glm::vec3(3, -4, 0);
    hit.impulse = glm::vec3(0, 2, 0);
    // The speed is the length of (3, -4), which is 5; times an impulse of 2 and the factor 5 gives
    // 50.
    EXPECT_FLOAT_EQ(PhysicsUtils::GetDamageByCollision(hit), 50.0f);
}

TEST_F(SkeletonRulesTest, ClosestColliderPointPrefersTheNearerAndTheEarlierOnATie) {
    // The most negative finite float marks "no collider"; numeric_limits::min() would be a tiny
    // positive number instead.
    const float lowest = std::numeric_limits<float>::lowest();
    EXPECT_EQ(PhysicsUtils::GetClosestColliderPoint({}, {1, 1}), glm::vec2(lowest, lowest));
    // Each slab is 2 wide, so the faces nearest the origin are at x = 49, -2 and 2.
    GameObject* far = Slab("Far", {50, 0}, {2, 2});
    GameObject* left = Slab("Left", {-3, 0}, {2, 2});
    GameObject* right = Slab("Right", {3, 0}, {2, 2});
    StepPhysics();
    Collider* farCollider = far->GetComponent<Collider>();
    glm::vec2 alone = PhysicsUtils::GetClosestColliderPoint({farCollider}, {0, 0});
    EXPECT_NEAR(alone.x, 49.0f, 1e-3f) << "a lone collider wins however far away it is";
    EXPECT_NEAR(alone.y, 0.0f, 1e-3f);
    // The far collider comes first to show that a nearer one replaces it. Right and left are both
    // 2 away, and right is listed earlier, so x stays 2 and does not become -2.
    glm::vec2 tie = PhysicsUtils::GetClosestColliderPoint(
        {farCollider, right->GetComponent<Collider>(), left->GetComponent<Collider>()}, {0, 0});
    EXPECT_NEAR(tie.x, 2.0f, 1e-3f) << "of two equally close points the earlier collider's stays";
}

TEST_F(SkeletonRulesTest, MissingConversionRecordIsTheInfiniteNullRecord) {
    // The name appears twice to show that the first matching record is the one returned.
    std::vector<StickmanPoseConvertionInfo> infos = {{"head", {1, 2, 0}, Mathf::EulerZ(5)},
                                                     {"head", {9, 9, 0}, Mathf::EulerZ(9)}};
    EXPECT_EQ(StickmanSkeletonUtils::GetConvertionInfo(infos, "head").relativePosition,
              glm::vec3(1, 2, 0));
    StickmanPoseConvertionInfo missing = StickmanSkeletonUtils::GetConvertionInfo(infos, "rarm1");
    // The name is the text "NULL", not a null pointer, and the rotation is the identity, since the
    // quaternion takes w first.
    EXPECT_EQ(missing.limbName, "NULL");
    EXPECT_TRUE(std::isinf(missing.relativePosition.x) && missing.relativePosition.x > 0);
    EXPECT_EQ(missing.relativeRotation, glm::quat(1, 0, 0, 0));
}

}  // namespace
