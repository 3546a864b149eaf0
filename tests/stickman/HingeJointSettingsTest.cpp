/*
 * Checks that a hinge joint's configuration can be read into a settings object, used to build
 * another joint, and loaded from JSON resources. The first test configures a joint between two
 * bodies, steps physics, copies the settings out and builds a new joint from them on a third body.
 * The second writes files under a temporary asset root and loads them by path: one good file, and
 * two that must be refused with a log message.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "StickmanFixture.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/resources/Assets.h"
#include "stickman/HingeJointUtils.h"

namespace {

class HingeJointSettingsTest : public StickmanTest {
protected:
    static Rigidbody* Body(const char* name, glm::vec2 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition(glm::vec3(at, 0));
        go->AddComponent<CircleCollider>()->setRadius(0.1f);
        return go->AddComponent<Rigidbody>();
    }
};

TEST_F(HingeJointSettingsTest, AJointGoesToSettingsAndBackWithoutItsMeasurements) {
    Rigidbody* upper = Body("Upper", {0, 5});
    Rigidbody* lower = Body("Lower", {0, 4.7f});
    auto* hj = lower->gameObject()->AddComponent<HingeJoint>();
    hj->setConnectedBody(upper);
    // The two anchors meet at one world point, so the joint starts unstrained: 4.7 + 0.15 and 5 -
    // 0.15 are both 4.85.
    hj->setAnchor({0, 0.15f, 0});
    hj->setConnectedAnchor({0, -0.15f, 0});
    hj->setBreakForce(250);
    hj->setUseLimits(true);
    hj->setLimits({-10, 150});
    hj->setUseSpring(true);
    hj->setSpring({800, 40, 30});
    // The steps give the spring, whose target is 30, time to move the body off its starting angle;
    // without them there would be no measured angle to check.
    StepPhysics(10);
    HingeJointSettingsHolder settings = HingeJointUtils::GetSettings(*hj);
    EXPECT_EQ(settings.connectedBody.get(), upper);
    EXPECT_EQ(settings.anchor, glm::vec3(0, 0.15f, 0));
    EXPECT_FALSE(settings.autoConfigureConnectedAnchor);
    EXPECT_FLOAT_EQ(settings.limits.max, 150);
    EXPECT_FLOAT_EQ(settings.spring.spring, 800);
    EXPECT_FLOAT_EQ(settings.spring.targetPosition, 30);
    EXPECT_TRUE(settings.useSpring && settings.useLimits && !settings.useMotor);
    EXPECT_FLOAT_EQ(settings.breakForce, 250);
    EXPECT_NE(settings.angle, 0.0f) << "measured: the spring has turned it";
    EXPECT_FLOAT_EQ(settings.angle, hj->angle());

    Rigidbody* other = Body("Other", {3, 4.7f});
    // Clearing the connected body leaves the other settings as they were read, so the copy has no
    // partner but keeps its anchors, limits and spring.
    settings.connectedBody = nullptr;
    HingeJoint* copy = HingeJointUtils::GetJoint(other, settings);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject(), other->gameObject());
    EXPECT_EQ(copy->connectedBody(), nullptr) << "held by the world now";
    EXPECT_EQ(copy->connectedAnchor(), glm::vec3(0, -0.15f, 0));
    EXPECT_FLOAT_EQ(copy->spring().damper, 40);
    EXPECT_FLOAT_EQ(copy->limits().min, -10);
    EXPECT_TRUE(copy->useSpring() && copy->useLimits());
    EXPECT_FLOAT_EQ(copy->breakForce(), 250);
    EXPECT_FLOAT_EQ(copy->angle(), 0.0f) << "a new joint starts from its own pose";
    EXPECT_EQ(HingeJointUtils::GetJoint(nullptr, settings), nullptr);
}

TEST_F(HingeJointSettingsTest, StoredSettingsLoadByPathAndABrokenFileIsNamed) {
    TempFolder assets;
    Assets::setRoot(assets.path());
    // JSON has no literal for infinity, so the break torque is written as a string and the load
    // must turn it into a float infinity.
    assets.Write(
        "resources/Joints/Knee.json",
        R"({"useLimits": true, "limits": {"min": -160, "max": 5}, "breakTorque": "Infinity",
                     "spring": {"spring": 400, "damper": 20}})");
    assets.Write("resources/Joints/Broken.json", R"({"useLimits": "yes"})");
    assets.Write("resources/Joints/Attached.json", R"({"connectedBody": "@Somewhere"})");
    auto knee = Resources::Load<HingeJointSettingsHolder>("Joints/Knee");
    ASSERT_NE(knee, nullptr);
    EXPECT_FLOAT_EQ(knee->limits.min, -160);
    EXPECT_FLOAT_EQ(knee->spring.damper, 20);
    EXPECT_TRUE(std::isinf(knee->breakTorque));
    // Capture starts after the good load, so the messages searched for below come from the two
    // refused files.
    LogCapture log;
    EXPECT_EQ(Resources::Load<HingeJointSettingsHolder>("Joints/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("Broken.json")) << "the message names the file";
    EXPECT_TRUE(log.Contains("useLimits"));
    EXPECT_EQ(Resources::Load<HingeJointSettingsHolder>("Joints/Attached"), nullptr);
    EXPECT_TRUE(log.Contains("connected body"));
}

}  // namespace
