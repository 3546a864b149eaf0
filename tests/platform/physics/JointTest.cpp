/*
 * Checks hinges and sliding joints by building a limb or box, setting a spring, motor, limit or
 * drive, stepping the world and comparing angle, position and load with values worked out by hand.
 * Gravity is turned off where only the joint's own effort should count, and left on where the load
 * is the subject. Hinge angles are in degrees and start at 0 in the pose in which the joint is
 * made, so objects must be placed before their joints are added.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "ContactRecorder.h"
#include "PhysicsTest.h"
#include "platform/math/Mathf.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"

namespace {

class JointTest : public PhysicsTest {
protected:
    // A thin limb hanging from `pivot` (or lying to its right when `horizontal`), hinged there
    // to the world.
    HingeJoint* Limb(glm::vec2 pivot, float length, float mass, bool horizontal = false) {
        glm::vec2 size = horizontal ? glm::vec2(length, 0.05f) : glm::vec2(0.05f, length);
        // From the pivot to the limb's centre. The hinge's anchor is the same vector reversed,
        // because it is given in the limb's own space. A 0.4 m limb at pivot (0, 5) gets its
        // centre at (0, 4.8) and its anchor at (0, 0.2); a horizontal one gets (0.2, 5) and (-0.2,
        // 0).
        glm::vec2 offset =
            horizontal ? glm::vec2(0.5f * length, 0.0f) : glm::vec2(0.0f, -0.5f * length);
        GameObject* limb = Box("Limb", pivot + offset, size, mass);
        auto* hinge = limb->AddComponent<HingeJoint>();
        hinge->setAnchor(glm::vec3(-offset, 0.0f));
        return hinge;
    }
    // False as soon as one coordinate is infinite or not a number.
    static bool Finite(const glm::vec3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    }
};

TEST_F(JointTest, VeryStiffSpringOnALightLimbStaysFiniteAndSettlesOnItsTarget) {
    HingeJoint* hinge = Limb({0.0f, 5.0f}, 0.4f, 0.2f);
    Rigidbody* limb = hinge->GetComponent<Rigidbody>();
    hinge->setUseSpring(true);
    hinge->setSpring({100000.0f, 10.0f, 45.0f});
    for (int i = 0; i < 150; ++i) {
        StepPhysics();
        // Checked after every step and with ASSERT, because a value that is not a number spreads
        // to all later steps; stopping here names the step in which it began.
        ASSERT_TRUE(Finite(limb->position()) && Finite(limb->velocity())) << "step " << i;
        ASSERT_TRUE(std::isfinite(hinge->angle()));
        ASSERT_LT(std::fabs(hinge->angle()), 90.0f) << "step " << i << ": overshoot";
    }
    // On its target but for the give the spring documents under a load: load·dt²/I about the
    // pivot (its stiffness alone would give 100000 times less).
    const float load = 0.2f * g * 0.2f * std::sin(45.0f * Mathf::Deg2Rad);
    // 0.2·0.4²/3 is the moment of inertia of a thin rod about its end. With g = 9.81 and steps of
    // 0.02 s the give comes to about 0.6°.
    const float give = load * dt() * dt() / (0.2f * 0.4f * 0.4f / 3.0f) * Mathf::Rad2Deg;
    EXPECT_LT(give, 1.0f);
    EXPECT_NEAR(hinge->angle(), 45.0f, give + 0.05f);
    EXPECT_NEAR(hinge->velocity(), 0.0f, 1.0f);
    // DeltaAngle brings the difference into the range of half a turn either way, so 315° and -45°
    // count as the same angle.
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, limb->transform()->eulerAngles().z), hinge->angle(), 1e-3f);
    // The spring holds the limb against gravity: the joint carries its weight.
    EXPECT_NEAR(hinge->currentForce().y, 0.2f * g, 0.05f * 0.2f * g);
}

TEST_F(JointTest, WeakSpringLagsWhereAStiffOneIsAlreadyThere) {
    Physics::setGravity(glm::vec3(0.0f));
    // The pivots are 2 m apart and the limbs 0.4 m long, so the two can never touch.
    HingeJoint* stiff = Limb({-1.0f, 5.0f}, 0.4f, 0.2f);
    HingeJoint* weak = Limb({1.0f, 5.0f}, 0.4f, 0.2f);
    for (HingeJoint* h : {stiff, weak}) h->setUseSpring(true);
    stiff->setSpring({100000.0f, 0.0f, 60.0f});
    weak->setSpring({0.2f, 0.05f, 60.0f});
    // An early look, while the weak spring is still under way; the second look, 250 steps later,
    // shows that both end at the same target.
    StepPhysics(10);
    EXPECT_NEAR(stiff->angle(), 60.0f, 1.0f);
    EXPECT_LT(weak->angle(), 30.0f);
    EXPECT_GT(weak->angle(), 1.0f) << "but it moves towards the target";
    StepPhysics(250);
    EXPECT_NEAR(weak->angle(), 60.0f, 1.0f) << "and gets there in the end";
    EXPECT_NEAR(stiff->angle(), 60.0f, 0.1f);
}

// A sprung limb also pinned to a kinematic bar cannot turn, and its spring pushes nothing.
// Once the bar lets go, by losing the joint or by going itself, the spring must work on what
// the limb turns now, not on what it turned while held.
TEST_F(JointTest, SpringWorksAgainOnceWhatHeldItsLimbLetsGo) {
    Physics::setGravity(glm::vec3(0.0f));
    for (bool barGoes : {false, true}) {
        SCOPED_TRACE(barGoes ? "the bar is destroyed" : "the holding joint is removed");
        HingeJoint* spring = Limb({0.0f, 5.0f}, 0.4f, 0.2f, true);
        spring->setUseSpring(true);
        spring->setSpring({1000.0f, 5.0f, 60.0f});
        GameObject* limb = spring->gameObject();
        // Clear of the limb's swing, so that only the joint ties the two.
        GameObject* bar = Box("Bar", {0.7f, 5.0f}, {0.1f, 0.1f}, 1.0f);
        bar->GetComponent<Rigidbody>()->setIsKinematic(true);
        auto* hold = limb->AddComponent<HingeJoint>();
        // This is the limb's far end, at x = 0.4. Hinges at both ends, one fixed to the world and
        // one to a body that does not move, leave the limb no way to turn.
        hold->setAnchor({0.2f, 0.0f, 0.0f});
        hold->setConnectedBody(bar->GetComponent<Rigidbody>());
        StepPhysics(20);
        ASSERT_TRUE(hold->connected());
        EXPECT_NEAR(spring->angle(), 0.0f, 0.5f) << "held by the bar";

        if (barGoes) {
            DestroyImmediate(bar);
            // Tells the clean-up at the end of the loop that the bar is already gone.
            bar = nullptr;
            EXPECT_FALSE(hold->connected());
        } else {
            // Removes only this hinge; the limb and its sprung hinge live on.
            DestroyImmediate(hold);
        }
        StepPhysics(50);
        EXPECT_NEAR(spring->angle(), 60.0f, 1.0f);
        EXPECT_NEAR(spring->velocity(), 0.0f, 5.0f);
        DestroyImmediate(limb);
        if (bar) DestroyImmediate(bar);
    }
}

TEST_F(JointTest, LimitsHoldAgainstAStrongMotor) {
    Physics::setGravity(glm::vec3(0.0f));
    struct Case {
        float motorSpeed;  // degrees per second
        float limit;       // the limit it runs into, degrees
    };
    // Mirror images, so that both the upper and the lower limit are tested. At 360° a second the
    // limb reaches 30° after about four steps, and the motor pushes against the limit for the
    // rest.
    for (Case c : {Case{360.0f, 30.0f}, Case{-360.0f, -30.0f}}) {
        SCOPED_TRACE(c.motorSpeed);
        HingeJoint* hinge = Limb({0.0f, 5.0f}, 0.4f, 0.2f);
        hinge->setUseLimits(true);
        hinge->setLimits({-30.0f, 30.0f});
        hinge->setUseMotor(true);
        hinge->setMotor({c.motorSpeed, 20.0f});
        float furthest = 0.0f;
        for (int i = 0; i < 100; ++i) {
            StepPhysics();
            // Compares sizes but keeps the sign, so one check serves both directions.
            if (std::fabs(hinge->angle()) > std::fabs(furthest)) furthest = hinge->angle();
        }
        EXPECT_NEAR(hinge->angle(), c.limit, 0.5f);
        EXPECT_NEAR(furthest, c.limit, 2.0f) << "never far past the limit";
        DestroyImmediate(hinge->gameObject());
    }
}

TEST_F(JointTest, MotorTurnsAtItsTargetVelocityInDegreesPerSecond) {
    Physics::setGravity(glm::vec3(0.0f));
    HingeJoint* hinge = Limb({0.0f, 5.0f}, 0.4f, 0.2f);
    hinge->setUseMotor(true);
    hinge->setMotor({90.0f, 1.0f});
    StepPhysics(50);
    EXPECT_NEAR(hinge->velocity(), 90.0f, 0.5f);
    // The wider tolerance allows for the time the limb needs to get up to speed.
    EXPECT_NEAR(hinge->angle(), 90.0f, 5.0f) << "about a second at 90°/s";
}

TEST_F(JointTest, BreaksOnlyOverItsLimitAndOnlyOnce) {
    // Force: a 1 kg box hinged at its centre carries m·g. Torque: a 0.2 kg, 0.4 m bar held
    // level by a motor carries m·g·L/2.
    const float weight = 1.0f * g;
    // About 0.39 N·m with g = 9.81: the weight of 0.2 kg acting 0.2 m from the pivot.
    const float levelTorque = 0.2f * g * 0.2f;
    struct Case {
        bool torque;
        float limit;
        bool breaks;
    };
    const Case cases[] = {
        {false, 2.0f * weight, false},  // load = F/2
        {false, 0.5f * weight, true},   // load = 2F
        {true, 2.0f * levelTorque, false},
        {true, 0.5f * levelTorque, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.torque ? "torque " : "force ") + std::to_string(c.limit));
        HingeJoint* hinge;
        if (c.torque) {
            hinge = Limb({0.0f, 5.0f}, 0.4f, 0.2f, true);
            hinge->setUseMotor(true);
            // A target speed of 0 makes the motor a brake, and its high maximum lets it hold the
            // bar level with whatever torque is needed.
            hinge->setMotor({0.0f, 100.0f});
            hinge->setBreakTorque(c.limit);
        } else {
            GameObject* box = Box("Limb", {0.0f, 5.0f}, {1.0f, 1.0f}, 1.0f);
            hinge = box->AddComponent<HingeJoint>();
            hinge->setBreakForce(c.limit);
        }
        // Fetched before stepping, because a hinge that breaks is removed from its object and must
        // not be used afterwards.
        GameObject* limb = hinge->gameObject();
        auto* recorder = limb->AddComponent<ContactRecorder>();
        // The step counter runs on from case to case, so the break is measured from here.
        long long start = physics().stepCount();
        StepPhysics(60);
        EXPECT_EQ(recorder->Count("break"), c.breaks ? 1 : 0);
        EXPECT_EQ(limb->GetComponent<HingeJoint>() == nullptr, c.breaks);
        if (c.breaks) {
            // The full load is there from the first step, so a joint over its limit has to give
            // way at once.
            EXPECT_EQ(recorder->First("break")->step, start + 1);
            // The callback passes on the force even when the torque was what broke the joint:
            // about 2 N for the 0.2 kg bar.
            EXPECT_NEAR(recorder->First("break")->breakForce, c.torque ? 0.2f * g : weight,
                        0.05f * weight);
            EXPECT_LT(limb->transform()->position().y, 0.0f) << "nothing holds it any more";
        } else {
            EXPECT_TRUE(hinge->connected());
            EXPECT_GT(limb->transform()->position().y, 4.0f);
            float load =
                c.torque ? std::fabs(hinge->currentTorque().z) : glm::length(hinge->currentForce());
            // The limits that hold were set to twice the load, so the load must be half the limit.
            EXPECT_NEAR(load, 0.5f * c.limit, 0.05f * c.limit);
        }
        DestroyImmediate(limb);
    }
}

TEST_F(JointTest, JointWaitsForItsConnectedBodyAndComesBackWithIt) {
    GameObject* anchor = Box("Anchor", {0.0f, 5.0f}, {0.5f, 0.5f}, 1.0f);
    anchor->GetComponent<Rigidbody>()->setIsKinematic(true);
    // Inactive before the hinge is made, so the joint starts out with nothing to hold on to.
    anchor->SetActive(false);
    GameObject* limb = Box("Limb", {0.0f, 4.5f}, {0.1f, 0.5f}, 0.2f);
    auto* hinge = limb->AddComponent<HingeJoint>();
    hinge->setAnchor({0.0f, 0.25f, 0.0f});
    hinge->setConnectedBody(anchor->GetComponent<Rigidbody>());
    EXPECT_FALSE(hinge->connected());
    anchor->SetActive(true);
    StepPhysics(50);
    EXPECT_TRUE(hinge->connected());
    EXPECT_NEAR(limb->transform()->position().y, 4.5f, 0.01f) << "hangs from the anchor";
    // The connected anchor was set where the limb's anchor was, in the anchor's space.
    EXPECT_NEAR(hinge->connectedAnchor().y, -0.25f, 1e-4f);

    anchor->GetComponent<Rigidbody>()->setEnabled(false);
    EXPECT_FALSE(hinge->connected());
    anchor->GetComponent<Rigidbody>()->setEnabled(true);
    StepPhysics();
    EXPECT_TRUE(hinge->connected());
}

TEST_F(JointTest, ConfigurableJointDrivesAlongItsAxisAndLocksTheRest) {
    GameObject* slider = Box("Slider", {0.0f, 5.0f}, {0.5f, 0.5f}, 1.0f);
    auto* joint = slider->AddComponent<ConfigurableJoint>();
    // The three values are spring, damper and greatest force. For 1 kg a damper of 40 is
    // 2·√(400·1), critical damping, so the slider reaches its target without swinging past it.
    joint->setXDrive({400.0f, 40.0f, Physics::kInfinity});
    joint->setTargetPosition(0.5f);
    StepPhysics(150);
    EXPECT_NEAR(joint->position(), 0.5f, 0.01f);
    EXPECT_NEAR(slider->transform()->position().x, 0.5f, 0.01f);
    EXPECT_NEAR(slider->transform()->position().y, 5.0f, 1e-3f) << "gravity is across the axis";
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, slider->transform()->eulerAngles().z), 0.0f, 0.1f);

    // A drive weaker than the load cannot hold it.
    GameObject* lift = Box("Lift", {3.0f, 5.0f}, {0.5f, 0.5f}, 1.0f);
    auto* weak = lift->AddComponent<ConfigurableJoint>();
    weak->setAxis({0.0f, 1.0f, 0.0f});
    // The spring alone would hold the box almost still, but the force is capped at half the box's
    // weight. The other half pulls it down at g/2, about 2.5 m in the 50 steps, well past the
    // bound of -1.
    weak->setXDrive({10000.0f, 100.0f, 0.5f * g});
    StepPhysics(50);
    EXPECT_LT(weak->position(), -1.0f);
    EXPECT_NEAR(lift->transform()->position().x, 3.0f, 1e-3f);
}

TEST_F(JointTest, ConfigurableJointCanBeRetargetedToAnotherBody) {
    Physics::setGravity(glm::vec3(0.0f));
    auto carrier = [&](const char* name, float x) {
        GameObject* go = Box(name, {x, 5.0f}, {0.3f, 0.3f}, 1.0f);
        go->GetComponent<Rigidbody>()->setIsKinematic(true);
        return go->GetComponent<Rigidbody>();
    };
    Rigidbody* first = carrier("First", 0.0f);
    Rigidbody* second = carrier("Second", 4.0f);
    GameObject* load = Box("Load", {1.0f, 5.0f}, {0.3f, 0.3f}, 1.0f);
    auto* joint = load->AddComponent<ConfigurableJoint>();
    joint->setConnectedBody(first);
    joint->setXDrive({2000.0f, 100.0f, Physics::kInfinity});
    joint->setTargetPosition(1.0f);
    StepPhysics(20);
    // The position counts from where the joint was made, so a target of 1 takes the load from x =
    // 1 to x = 2.
    EXPECT_NEAR(load->transform()->position().x, 2.0f, 0.02f);

    // The target of 1 is kept while the position starts again from 0 at x = 2, which is why the
    // load ends at x = 3.
    joint->setConnectedBody(second);
    EXPECT_EQ(joint->connectedBody(), second);
    EXPECT_NEAR(joint->position(), 0.0f, 1e-4f) << "re-made where the load is";
    for (int i = 1; i <= 50; ++i) {
        // Raises the carrier 2 cm a step, 1 m in all. The joint's free axis is x, so the load has
        // to follow in y from 5 to 6.
        second->MovePosition({4.0f, 5.0f + 0.02f * i, 0.0f});
        StepPhysics();
    }
    EXPECT_NEAR(load->transform()->position().y, 6.0f, 0.02f) << "follows the new body";
    EXPECT_NEAR(load->transform()->position().x, 3.0f, 0.02f);
}

}  // namespace
