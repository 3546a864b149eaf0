/*
 * Drives the controller's grab logic with a single weightless hand instead of a whole figure. Each
 * Frame runs physics and then one grab step; a grab joins the hand to a body by a hinge, and
 * Ungrab breaks that hinge at once while the state follows at the next grab step. Listeners on the
 * held objects write to one shared log, so the tests can check who was told and in which order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StickmanFixture.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "stickman/IGrabListener.h"
#include "stickman/IUngrabButtonDisplay.h"

namespace {

class Listener : public Component, public IGrabListener {
public:
    // Shared between listeners and owned by the fixture; it must be set before the first grab
    // because the callbacks write to it unchecked.
    std::vector<std::string>* log = nullptr;
    Rigidbody* held = nullptr;
    void OnGrab(GrabLimb&, Rigidbody* connectionRb) override {
        held = connectionRb;
        log->push_back("grab " + gameObject()->name());
    }
    void OnUngrab(GrabLimb&) override { log->push_back("ungrab " + gameObject()->name()); }
};

class ButtonDisplay : public Component, public IUngrabButtonDisplay {
public:
    // Every call is kept, so a needless repeat shows up as an extra entry.
    std::vector<bool> shown;
    void ShowUngrabButton(bool show) override { shown.push_back(show); }
};

// One free hand (no gravity) with its grab point at its centre, and things to hold on to.
class GrabTest : public StickmanTest {
protected:
    void SetUp() override {
        StickmanTest::SetUp();
        // Gravity is global to the physics world, so TearDown has to put it back or later tests
        // would run weightless.
        Physics::setGravity(glm::vec3(0.0f));
        controller = GameObject::Create("Ragdoll")->AddComponent<StickmanPhysicsController>();
        controller->grabMask = LayerMask::Of({Layer::Grab});
        controller->grabRadius = 0.2f;
        hand = GameObject::Create("Hand");
        hand->setLayer(static_cast<int>(Layer::PlayerLimb));
        handBody = hand->AddComponent<Rigidbody>();
        hand->AddComponent<CircleCollider>()->setRadius(0.05f);
        GameObject* tip = GameObject::Create("Tip");
        // With false the tip keeps its local position of zero and so sits exactly at the hand's
        // centre.
        tip->transform()->SetParent(hand->transform(), false);
        GrabLimb grabLimb;
        grabLimb.limb = handBody;
        grabLimb.grabPoint = tip->transform();
        // The controller stores a copy, so the tests must read the state through grab(); the local
        // grabLimb does not change any more.
        controller->grabLimbs.push_back(grabLimb);
        display = GameObject::Create("HUD")->AddComponent<ButtonDisplay>();
    }
    void TearDown() override {
        Physics::setGravity(glm::vec3(0.0f, -9.81f, 0.0f));
        StickmanTest::TearDown();
    }
    // A static bar on the grab layer whose near edge is 0.1 to the right of the hand.
    GameObject* Bar(const std::string& name, float x = 0.35f) {
        // A bar 0.5 wide centred at 0.35 starts at 0.35 - 0.25 = 0.1. That is inside the grab
        // radius of 0.2 but outside the hand's own radius of 0.05, so the two do not overlap at
        // the start.
        return Slab(name, {x, 0}, {0.5f, 0.1f}, Layer::Grab);
    }
    void Frame() {
        StepPhysics();
        controller->StepGrab();
    }
    GrabLimb& grab() { return controller->grabLimbs[0]; }

    StickmanPhysicsController* controller = nullptr;
    GameObject* hand = nullptr;
    Rigidbody* handBody = nullptr;
    ButtonDisplay* display = nullptr;
    std::vector<std::string> log;
};

TEST_F(GrabTest, AHandHoldsWhatItTouchesThroughAKinematicBodyWhenTheObjectHasNone) {
    GameObject* bar = Bar("Bar");
    auto* own = bar->AddComponent<Listener>();
    own->log = &log;
    Frame();
    ASSERT_EQ(grab().state, GrabLimbState::grab);
    ASSERT_TRUE(grab().connectionHJ);
    EXPECT_TRUE(controller->isGrabbing());
    Rigidbody* added = bar->GetComponent<Rigidbody>();
    ASSERT_NE(added, nullptr) << "a body is made for the object to be held by";
    EXPECT_TRUE(added->isKinematic());
    EXPECT_EQ(grab().connectionHJ->connectedBody(), added);
    EXPECT_EQ(grab().connectionHJ->gameObject(), hand);
    EXPECT_EQ(log, std::vector<std::string>{"grab Bar"});
    EXPECT_EQ(own->held, added);
    // The joint holds the hand where the bar's surface is.
    handBody->AddForce(glm::vec3(0, -50, 0), ForceMode::impulse);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_NEAR(hand->transform()->position().y, 0.0f, 0.05f);
    // The hand started at x = 0 and has been drawn to the bar's edge at 0.1.
    EXPECT_NEAR(hand->transform()->position().x, 0.1f, 0.05f);

    controller->Ungrab(false);
    EXPECT_EQ(log.back(), "ungrab Bar");
    EXPECT_FALSE(grab().connectionHJ);
    EXPECT_EQ(grab().state, GrabLimbState::grab) << "the state goes back at the next grab step";
    Frame();
    EXPECT_EQ(grab().state, GrabLimbState::none);
}

TEST_F(GrabTest, TheHeldBodyIsTheObjectsOwnOrTheNearestAboveItAndListenersAboveHear) {
    GameObject* rig = GameObject::Create("Rig");
    Rigidbody* rigBody = rig->AddComponent<Rigidbody>();
    rigBody->setIsKinematic(true);
    auto* above = rig->AddComponent<Listener>();
    above->log = &log;
    GameObject* rod = Bar("Rod");
    // True keeps the rod where it is in the world, within reach of the hand.
    rod->transform()->SetParent(rig->transform(), true);
    auto* own = rod->AddComponent<Listener>();
    own->log = &log;
    Frame();
    ASSERT_TRUE(grab().connectionHJ);
    EXPECT_EQ(grab().connectionHJ->connectedBody(), rigBody);
    EXPECT_EQ(rod->GetComponent<Rigidbody>(), nullptr) << "no body is added below one";
    EXPECT_EQ(log, (std::vector<std::string>{"grab Rod", "grab Rig"}));
    controller->Ungrab(true);
    EXPECT_EQ(log.back(), "ungrab Rod") << "the nearest listener only";
    // Two grabs and one release make three entries; a fourth would mean that Rig had heard of the
    // release as well.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(GrabTest, TheSameObjectTreeIsNotGrabbedAgainWithinTheDelay) {
    GameObject* tree = GameObject::Create("Tree");
    GameObject* first = Bar("First");
    first->transform()->SetParent(tree->transform(), true);
    Frame();
    ASSERT_EQ(grab().state, GrabLimbState::grab);
    controller->Ungrab(false);
    float released = Time::time();
    for (int i = 0; i < 5; ++i) {
        Frame();
        EXPECT_EQ(grab().state, GrabLimbState::none) << "the object just let go of";
    }
    // Another branch of the same tree takes its place under the hand.
    first->transform()->setPosition({5, 5, 0});
    GameObject* sibling = Bar("Sibling");
    sibling->transform()->SetParent(tree->transform(), true);
    while (Time::time() < released + 0.5f) {
        Frame();
        EXPECT_EQ(grab().state, GrabLimbState::none) << "at " << Time::time() - released << " s";
    }
    GameObject* other = Bar("Other", -0.35f);
    // Clears the sibling away, leaving a bar of another tree, on the hand's other side, as the
    // only choice.
    sibling->transform()->setPosition({5, -5, 0});
    Frame();
    EXPECT_EQ(grab().state, GrabLimbState::grab) << "a different tree is taken at once";
    EXPECT_EQ(grab().lastGrabObject.get(), other->transform());

    controller->Ungrab(false);
    released = Time::time();
    // Runs a frame only if its time will still be within the delay, so the single frame after the
    // loop is the first one past it. With a delay of 1 s and steps of 0.02 s, for instance, the
    // last refused frame is at 1.00 and the grab comes at 1.02.
    while (Time::time() + Time::fixedDeltaTime() <= released + controller->onGrabLostDelay) {
        Frame();
        EXPECT_EQ(grab().state, GrabLimbState::none);
    }
    Frame();
    EXPECT_EQ(grab().state, GrabLimbState::grab) << "after the delay the same tree is fine again";
}

TEST_F(GrabTest, TheReleaseButtonShowsOneStepAfterTheGrabAndHidesOnRelease) {
    Bar("Bar");
    Frame();
    ASSERT_EQ(grab().state, GrabLimbState::grab);
    EXPECT_TRUE(display->shown.empty()) << "a step counts only hands that were holding already";
    Frame();
    EXPECT_EQ(display->shown, std::vector<bool>{true});
    Frame();
    EXPECT_EQ(display->shown.size(), 1u) << "nothing while the state stays";
    controller->Ungrab(false);
    EXPECT_EQ(display->shown, (std::vector<bool>{true, false})) << "the button's own release";
    Frame();
    Frame();
    // Only the last entry matters here, so another false would be accepted but a true would not.
    EXPECT_EQ(display->shown.back(), false);
}

}  // namespace
