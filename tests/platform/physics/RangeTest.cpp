/*
 * Feeds the physics sizes, places, anchors and masses at and beyond its limits. The parameterised
 * test builds one oversized object beside an ordinary ball, steps the world, and expects an error
 * in the log, finite positions and a ball that lands as usual. The other test stays within the
 * limits of PhysicsWorld and expects normal behaviour with no error logged while stepping.
 * Together they fix the border from both sides.
 */
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "PhysicsTest.h"
#include "platform/log/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

class RangeTest : public PhysicsTest {};

// False if any axis is infinite or NaN, so one bad coordinate is enough to fail a pose.
bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// `what` becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores. `build` is stored when the tests are registered and called inside the test body,
// once SetUp has made the engine. `logged` is text that the captured log must contain.
struct HugeCase {
    const char* what;
    std::function<void()> build;  // makes an object named "Huge"
    const char* logged;
};

// The using lines make the protected builders public, since the lambdas in the case list are not
// members of the fixture.
class HugeInputTest : public PhysicsTest, public ::testing::WithParamInterface<HugeCase> {
public:
    using PhysicsTest::Ball;
    using PhysicsTest::Box;
};

// Sizes, places, anchors and masses far beyond what Box2D can hold in a float: each must be
// refused or clamped with an error naming the object, and leave every pose finite and the
// rest of the world working.
TEST_P(HugeInputTest, IsRefusedOrHeldWithAnErrorNamingTheObject) {
    Ground();
    GameObject* witness = Ball("Witness", {-3.0f, 2.0f}, 0.25f, 1.0f);
    // Capturing starts before the build, so errors are caught whether they come from making the
    // object or from stepping it.
    LogCapture log;
    GetParam().build();
    StepPhysics(60);
    EXPECT_TRUE(log.Contains(GetParam().logged));
    bool anError = false;
    // Looks for the error level separately, because the text check above says nothing about the
    // level of the line it found.
    for (const auto& line : log.lines()) anError = anError || line.level == LogLevel::error;
    EXPECT_TRUE(anError);
    // The object itself must survive even if its collider, joint or body was refused.
    GameObject* huge = GameObject::Find("Huge");
    ASSERT_NE(huge, nullptr);
    EXPECT_TRUE(Finite(huge->transform()->position())) << huge->transform()->position().x;
    // The ball next to it fell and came to rest on the ground as usual.
    EXPECT_NEAR(witness->transform()->position().y, 0.25f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HugeInputTest,
    ::testing::Values(
        HugeCase{"box_of_size_1e20",
                 [] {
                     HugeInputTest::Box("Huge", {0.0f, 5.0f}, {1e20f, 1e20f}, 1.0f);
                 },
                 "BoxCollider of \"Huge\""},
        HugeCase{"static_box_of_size_1e20",
                 [] {
                     // No Rigidbody here, unlike the case before. Its top would be at y = 0.5, so
                     // if it still reached the witness at x = -3, that ball would rest at 0.75
                     // instead of 0.25.
                     HugeInputTest::Box("Huge", {3.0f, 0.0f}, {1e20f, 1.0f}, 0.0f);
                 },
                 "BoxCollider of \"Huge\""},
        HugeCase{"capsule_centre_at_2_to_the_32",
                 [] {
                     // The ball brings a sound body and circle, so the capsule's far-off centre is
                     // the one thing wrong with this object.
                     GameObject* go = HugeInputTest::Ball("Huge", {0.0f, 5.0f}, 0.5f, 1.0f);
                     auto* capsule = go->AddComponent<CapsuleCollider>();
                     capsule->setRadius(0.2f);
                     capsule->setHeight(1.0f);
                     capsule->setCenter(glm::vec3(4294967296.0f, 0.0f, 0.0f));
                 },
                 "CapsuleCollider of \"Huge\""},
        HugeCase{"body_at_1e20",
                 [] {
                     HugeInputTest::Ball("Huge", {1e20f, 5.0f}, 0.5f, 1.0f);
                 },
                 "\"Huge\" at (1e+20, 5)"},
        HugeCase{"hinge_anchor_at_1e30",
                 [] {
                     GameObject* go = HugeInputTest::Ball("Huge", {0.0f, 5.0f}, 0.5f, 1.0f);
                     // No connected body is set, so the anchor alone has to bring up the error.
                     go->AddComponent<HingeJoint>()->setAnchor(glm::vec3(1e30f, 0.0f, 0.0f));
                 },
                 "HingeJoint of \"Huge\""},
        HugeCase{"mass_1e30",
                 [] {
                     HugeInputTest::Ball("Huge", {0.0f, 5.0f}, 0.5f, 1e30f);
                 },
                 "Rigidbody of \"Huge\""}),
    [](const ::testing::TestParamInfo<HugeCase>& info) { return std::string(info.param.what); });

TEST_F(RangeTest, TheLimitsThemselvesAreStillUsable) {
    // Ten metres inside the largest coordinate, which leaves room to move without crossing it.
    GameObject* far = Ball("Far", {PhysicsWorld::kMaxCoordinate - 10.0f, 5.0f}, 0.5f, 1.0f);
    // Exactly the largest size, with its top at y = 0 for the heavy ball to land on.
    GameObject* wide = Box("Wide", {0.0f, -0.5f}, {PhysicsWorld::kMaxSize, 1.0f}, 0.0f);
    GameObject* heavy = Ball("Heavy", {0.0f, 2.0f}, 0.5f, PhysicsWorld::kMaxMass);
    LogCapture log;
    StepPhysics(60);
    for (const auto& line : log.lines()) EXPECT_NE(line.level, LogLevel::error) << line.text;
    EXPECT_LT(far->transform()->position().y, 5.0f) << "it fell";
    // A radius of 0.5 on a top at y = 0 gives 0.5, so the widest box still carries the heaviest
    // ball.
    EXPECT_NEAR(heavy->transform()->position().y, 0.5f, 0.05f) << "it landed on the wide box";
    // The largest mass is kept as given, not lowered.
    EXPECT_FLOAT_EQ(heavy->GetComponent<Rigidbody>()->mass(), PhysicsWorld::kMaxMass);
    (void)wide;
}

}  // namespace
