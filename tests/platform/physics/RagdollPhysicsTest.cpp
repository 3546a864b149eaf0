#include <cmath>

#include <gtest/gtest.h>

#include "ContactRecorder.h"
#include "PhysicsTest.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"

// What a ragdoll of stiff limbs needs of the physics: hard hits that report their impulse on
// the first contact, and joint chains that hold while a neighbour moves.
namespace {

class RagdollPhysicsTest : public PhysicsTest {};

TEST_F(RagdollPhysicsTest, AFastHitReportsItsImpulseWithTheContactThatBegins) {
    Ground();
    // 14 m/s, well over its own size per step: Box2D catches it in its time-of-impact pass.
    GameObject* ball = Ball("Ball", {0.0f, 0.6f}, 0.06f, 0.7f);
    auto* recorder = ball->AddComponent<ContactRecorder>();
    ball->GetComponent<Rigidbody>()->setVelocity(glm::vec3(0.0f, -14.0f, 0.0f));
    for (int i = 0; i < 10 && recorder->events.empty(); ++i) StepPhysics();
    ASSERT_FALSE(recorder->events.empty());
    const ContactRecorder::Event& hit = recorder->events.front();
    ASSERT_EQ(hit.kind, "enter");
    EXPECT_GT(hit.collision.relativeVelocity.y, 10.0f) << "the ground comes at it fast";
    EXPECT_GT(hit.collision.impulse.y, 0.5f * 0.7f * 14.0f)
        << "the impulse that stopped it, not nothing";
}

// A free body with an upper arm and a forearm on stiff springs, weightless.
TEST_F(RagdollPhysicsTest, AStiffJointRestingOnItsTargetHoldsWhileItsNeighbourSwings) {
    Physics::setGravity(glm::vec3(0.0f));
    GameObject* body = Box("Body", {0.0f, 10.15f}, {0.12f, 0.3f}, 1.6f);
    GameObject* upper = Box("Upper", {0.0f, 9.85f}, {0.12f, 0.3f}, 0.27f);
    GameObject* fore = Box("Fore", {0.0f, 9.55f}, {0.12f, 0.3f}, 0.19f);
    auto hinge = [](GameObject* limb, GameObject* parent) {
        auto* h = limb->AddComponent<HingeJoint>();
        h->setConnectedBody(parent->GetComponent<Rigidbody>());
        h->setAnchor(glm::vec3(0.0f, 0.15f, 0.0f));
        h->setUseSpring(true);
        h->setSpring({3000.0f, 210.0f, 0.0f});
        return h;
    };
    HingeJoint* shoulder = hinge(upper, body);
    HingeJoint* elbow = hinge(fore, upper);
    StepPhysics(5);
    shoulder->setSpring({3000.0f, 210.0f, 90.0f});
    float bent = 0.0f;
    for (int i = 0; i < 50; ++i) {
        StepPhysics();
        bent = std::max(bent, std::fabs(elbow->angle()));
    }
    EXPECT_NEAR(shoulder->angle(), 90.0f, 2.0f);
    EXPECT_LT(bent, 8.0f) << "degrees the elbow gave while the shoulder swung";
    EXPECT_NEAR(elbow->angle(), 0.0f, 1.0f);
}

}  // namespace
