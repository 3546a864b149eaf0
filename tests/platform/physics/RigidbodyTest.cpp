#include <cmath>

#include <gtest/gtest.h>

#include "PhysicsTest.h"
#include "platform/app/EngineSystem.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"

namespace {

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, DroppedBodyFallsAtGTimesTAfterOneSecondOfFrames) {
    GameObject* ball = Ball("Ball", {0.0f, 100.0f}, 0.25f, 1.0f);
    Rigidbody* rb = ball->GetComponent<Rigidbody>();
    RunFor(1.0);  // 60 frames of 1/60 s: fifty physics steps
    EXPECT_EQ(physics().stepCount(), 50);
    EXPECT_NEAR(rb->velocity().y, -g * 1.0f, 0.01f * g);
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-6f);
    // The transform follows the body; semi-implicit Euler drops a little more than g·t²/2.
    float drop = 100.0f - ball->transform()->position().y;
    EXPECT_NEAR(drop, 0.5f * g, 0.03f * 0.5f * g);
    EXPECT_FLOAT_EQ(ball->transform()->position().y, rb->position().y);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheStandardFormulas) {
    const float mass = 2.0f;
    const glm::vec3 amount(3.0f, 0.0f, 0.0f);
    struct Case {
        ForceMode mode;
        float expectedDeltaV;  // m/s
    };
    const Case cases[] = {
        {ForceMode::force, amount.x * 0.02f / mass},  // F·dt / m
        {ForceMode::acceleration, amount.x * 0.02f},  // a·dt
        {ForceMode::impulse, amount.x / mass},        // J / m
        {ForceMode::velocity_change, amount.x},       // Δv
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject* box = Box("Box", {0.0f, 5.0f}, {1.0f, 0.5f}, mass);
        Rigidbody* rb = box->GetComponent<Rigidbody>();
        rb->setUseGravity(false);
        rb->setVelocity({1.0f, 0.0f, 0.0f});
        rb->AddForce(amount, c.mode);
        StepPhysics();
        EXPECT_NEAR(rb->velocity().x - 1.0f, c.expectedDeltaV, 1e-4f);
        // A force lasts one step only.
        StepPhysics();
        EXPECT_NEAR(rb->velocity().x - 1.0f, c.expectedDeltaV, 1e-4f);
        DestroyImmediate(box);
    }
}

TEST_F(RigidbodyTest, TorqueUsesTheInertiaOfTheBoxForItsMass) {
    GameObject* box = Box("Box", {0.0f, 5.0f}, {1.0f, 0.5f}, 2.0f);
    Rigidbody* rb = box->GetComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setAngularDrag(0.0f);
    const float inertia = 2.0f * (1.0f * 1.0f + 0.5f * 0.5f) / 12.0f;
    EXPECT_NEAR(rb->inertia(), inertia, 1e-4f);
    rb->AddTorque({0.0f, 0.0f, 0.5f}, ForceMode::impulse);
    StepPhysics();
    EXPECT_NEAR(rb->angularVelocity().z, 0.5f / inertia, 1e-3f);
    // Angular velocity is in radians per second: the transform turned by ω·dt radians.
    float turned = Mathf::DeltaAngle(0.0f, box->transform()->eulerAngles().z);
    EXPECT_NEAR(turned, 0.5f / inertia * 0.02f * Mathf::Rad2Deg, 1e-2f);
}

TEST_F(RigidbodyTest, AngularVelocityIsClampedToTheMaximumInRadiansPerSecond) {
    GameObject* box = Box("Box", {0.0f, 5.0f}, {1.0f, 1.0f}, 1.0f);
    Rigidbody* rb = box->GetComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setAngularDrag(0.0f);
    EXPECT_FLOAT_EQ(rb->maxAngularVelocity(), 7.0f);
    rb->setAngularVelocity({0.0f, 0.0f, 50.0f});
    StepPhysics();
    EXPECT_NEAR(rb->angularVelocity().z, 7.0f, 1e-4f);
    rb->setMaxAngularVelocity(10.0f);
    rb->setAngularVelocity({0.0f, 0.0f, -50.0f});
    StepPhysics();
    EXPECT_NEAR(rb->angularVelocity().z, -10.0f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsMovePositionAndPushesDynamicBodies) {
    GameObject* pusher = Box("Pusher", {0.0f, 0.5f}, {1.0f, 1.0f}, 1.0f);
    Rigidbody* kinematic = pusher->GetComponent<Rigidbody>();
    kinematic->setIsKinematic(true);
    GameObject* crate = Box("Crate", {1.2f, 0.5f}, {1.0f, 1.0f}, 1.0f);
    crate->GetComponent<Rigidbody>()->setUseGravity(false);
    for (int i = 1; i <= 10; ++i) {
        kinematic->MovePosition({0.05f * i, 0.5f, 0.0f});
        StepPhysics();
    }
    EXPECT_NEAR(kinematic->position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(pusher->transform()->position().x, 0.5f, 1e-4f);
    EXPECT_GT(crate->transform()->position().x, 1.2f + 0.2f) << "the crate was pushed";
    // Without a new target the kinematic body stops.
    StepPhysics(5);
    EXPECT_NEAR(kinematic->position().x, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(kinematic->velocity().x, 0.0f);
}

TEST_F(RigidbodyTest, BodyMadeKinematicStopsWhereItIsAndStaysThere) {
    GameObject* ball = Ball("Ball", {0.0f, 10.0f}, 0.25f, 1.0f);
    Rigidbody* rb = ball->GetComponent<Rigidbody>();
    rb->setVelocity({4.0f, 0.0f, 0.0f});
    rb->setAngularVelocity({0.0f, 0.0f, 3.0f});
    StepPhysics(10);
    ASSERT_LT(rb->velocity().y, -1.0f) << "it was falling";
    rb->setIsKinematic(true);
    EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(rb->angularVelocity(), glm::vec3(0.0f));
    const glm::vec3 frozenAt = ball->transform()->position();
    StepPhysics(20);
    EXPECT_NEAR(glm::distance(ball->transform()->position(), frozenAt), 0.0f, 1e-5f);

    // Released again, it starts from rest and gravity takes over.
    rb->setIsKinematic(false);
    StepPhysics(1);
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-6f);
    EXPECT_LT(rb->velocity().y, 0.0f);
}

TEST_F(RigidbodyTest, TransformMovedByCodeTeleportsTheBodyAndKeepsItsVelocity) {
    GameObject* ball = Ball("Ball", {0.0f, 10.0f}, 0.25f, 1.0f);
    Rigidbody* rb = ball->GetComponent<Rigidbody>();
    StepPhysics(10);
    float speed = rb->velocity().y;
    ball->transform()->setPosition({5.0f, 50.0f, 0.0f});
    StepPhysics();
    EXPECT_NEAR(rb->position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(rb->position().y, 50.0f + (speed - g * 0.02f) * 0.02f, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, speed - g * 0.02f, 1e-4f);
}

TEST_F(RigidbodyTest, BodyWorldPoseIsWrittenBackWhateverTheParentsDo) {
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->setPosition({3.0f, 4.0f, 0.0f});
    holder->transform()->setEulerAngles({0.0f, 0.0f, 90.0f});
    holder->transform()->setLocalScale({2.0f, 2.0f, 1.0f});
    GameObject* ball = Ball("Ball", {3.0f, 10.0f}, 0.25f, 1.0f);
    ball->transform()->SetParent(holder->transform());
    Rigidbody* rb = ball->GetComponent<Rigidbody>();
    StepPhysics(25);
    glm::vec3 world = ball->transform()->position();
    EXPECT_NEAR(world.x, rb->position().x, 1e-4f);
    EXPECT_NEAR(world.y, rb->position().y, 1e-4f);
    EXPECT_LT(world.y, 10.0f - 0.5f * g * 0.25f + 0.1f) << "fell straight down in world space";
    EXPECT_NEAR(world.x, 3.0f, 1e-4f);
    EXPECT_EQ(holder->transform()->position(), glm::vec3(3.0f, 4.0f, 0.0f));

    // Moving the parent by code carries the child's body with it (a teleport).
    holder->transform()->setPosition({13.0f, 4.0f, 0.0f});
    StepPhysics();
    EXPECT_NEAR(rb->position().x, 13.0f, 1e-3f);
}

TEST_F(RigidbodyTest, CollidersOnChildrenMakeOneCompoundBody) {
    GameObject* body = Box("Body", {0.0f, 5.0f}, {1.0f, 1.0f}, 3.0f);
    Rigidbody* rb = body->GetComponent<Rigidbody>();
    GameObject* arm = GameObject::Create("Arm");
    arm->transform()->SetParent(body->transform());
    arm->transform()->setLocalPosition({2.0f, 0.0f, 0.0f});
    BoxCollider* armBox = arm->AddComponent<BoxCollider>();
    EXPECT_EQ(armBox->attachedRigidbody(), rb);
    EXPECT_EQ(body->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
    // Two equal boxes: the centre of mass lies halfway; the mass stays the body's.
    EXPECT_NEAR(rb->worldCenterOfMass().x, 1.0f, 1e-4f);
    const float inertia = 3.0f * (2.0f / 12.0f + 1.0f);  // two unit boxes 1 m from the centre
    EXPECT_NEAR(rb->inertia(), inertia, 1e-3f);
    StepPhysics(10);
    EXPECT_NEAR(arm->transform()->position().x, 2.0f, 1e-4f) << "the arm rides on the body";
    EXPECT_NEAR(arm->transform()->position().y, body->transform()->position().y, 1e-4f);
    EXPECT_LT(body->transform()->position().y, 5.0f);

    // Moving the child by code moves its fixture on the body.
    arm->transform()->setLocalPosition({4.0f, 0.0f, 0.0f});
    StepPhysics();
    EXPECT_NEAR(rb->worldCenterOfMass().x, 2.0f, 1e-3f);
}

TEST_F(RigidbodyTest, CollidersWithoutABodyAreStaticUntilARigidbodyArrives) {
    GameObject* box = GameObject::Create("Box");
    box->transform()->setPosition({0.0f, 5.0f, 0.0f});
    BoxCollider* collider = box->AddComponent<BoxCollider>();
    StepPhysics(10);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    EXPECT_FLOAT_EQ(box->transform()->position().y, 5.0f);

    Rigidbody* rb = box->AddComponent<Rigidbody>();
    EXPECT_EQ(collider->attachedRigidbody(), rb);
    StepPhysics(10);
    EXPECT_LT(box->transform()->position().y, 5.0f);

    // Without its body the collider stays in the world as a static one.
    DestroyImmediate(rb);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({-5.0f, box->transform()->position().y, 0.0f}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, collider);
}

TEST_F(RigidbodyTest, DisabledCollidersAndInactiveObjectsHaveNoFixtures) {
    Ground();
    GameObject* crate = Box("Crate", {0.0f, 2.0f}, {1.0f, 1.0f}, 1.0f);
    BoxCollider* collider = crate->GetComponent<BoxCollider>();
    collider->setEnabled(false);
    EXPECT_FALSE(Physics::Raycast({-5.0f, 2.0f, 0.0f}, {1, 0, 0}));
    StepPhysics(50);
    EXPECT_LT(crate->transform()->position().y, 0.0f) << "fell through the ground";

    crate->transform()->setPosition({0.0f, 2.0f, 0.0f});
    crate->GetComponent<Rigidbody>()->setVelocity(glm::vec3(0.0f));
    collider->setEnabled(true);
    StepPhysics(100);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f) << "rests on the ground";

    crate->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({-5.0f, 0.5f, 0.0f}, {1, 0, 0}));
    crate->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({-5.0f, 0.5f, 0.0f}, {1, 0, 0}));
}

}  // namespace

namespace {
// Records, while the frame is drawn, where a transform stands.
class DrawnPositions final : public EngineSystem {
public:
    explicit DrawnPositions(Transform* watched) : watched_(watched) {}
    void Render() override { xs.push_back(watched_->position().x); }
    // It stands for the drawing: poses between steps are made for it.
    bool drawsFrames() const override { return true; }
    std::vector<float> xs;

private:
    Transform* watched_;
};
}  // namespace

// In slow motion a step comes only every few frames; the frames in between are drawn part of
// the way along the last step, while game code keeps seeing the simulated pose.
TEST_F(RigidbodyTest, FramesBetweenStepsAreDrawnAlongTheStepAndCodeSeesTheSimulation) {
    GameObject* ball = Ball("Ball", {0.0f, 5.0f}, 0.25f, 1.0f);
    Rigidbody* rb = ball->GetComponent<Rigidbody>();
    rb->setUseGravity(false);
    StepPhysics();
    rb->setVelocity(glm::vec3(3.0f, 0.0f, 0.0f));
    auto drawn = std::make_unique<DrawnPositions>(ball->transform());
    DrawnPositions* recorder = drawn.get();
    Engine::instance().AddSystem(std::move(drawn));
    Time::setTimeScale(0.1f);
    std::vector<float> simulated;
    for (int frame = 0; frame < 36; ++frame) {
        Engine::instance().Frame(1.0 / 60.0);
        simulated.push_back(ball->transform()->position().x);
        EXPECT_FLOAT_EQ(ball->transform()->position().x, rb->position().x)
            << "between frames the transform is the body's own pose";
    }
    Time::setTimeScale(1.0f);
    ASSERT_EQ(recorder->xs.size(), simulated.size());
    // From the first step that moved the ball on (before it, the last step started and ended
    // at rest): the simulation moves in a few jumps, the drawing on every frame.
    std::size_t first = 1;
    while (first < simulated.size() && simulated[first] == simulated[first - 1]) ++first;
    ASSERT_LT(first, simulated.size());
    int steps = 0, drawnMoves = 0, frames = 0;
    for (std::size_t i = first + 1; i < simulated.size(); ++i, ++frames) {
        if (simulated[i] != simulated[i - 1]) ++steps;
        if (recorder->xs[i] > recorder->xs[i - 1]) ++drawnMoves;
    }
    EXPECT_LE(steps, 3) << "at a tenth of the speed, a step every twelve frames";
    EXPECT_EQ(drawnMoves, frames) << "the drawn ball moves on every frame";
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-4f) << "drawing never disturbed the body";

    // Code that moves the object between steps is drawn where the code put it.
    ball->transform()->setPosition(glm::vec3(-4.0f, 5.0f, 0.0f));
    recorder->xs.clear();
    Engine::instance().Frame(1.0 / 600.0);
    ASSERT_EQ(recorder->xs.size(), 1u);
    EXPECT_FLOAT_EQ(recorder->xs[0], -4.0f);
}

// With nothing drawing the frames, no pose between steps is ever written: the transform
// changes only when a step moves the body.
TEST_F(RigidbodyTest, NothingDrawnNoPosesBetweenSteps) {
    GameObject* ball = Ball("Ball", {0.0f, 5.0f}, 0.25f, 1.0f);
    Rigidbody* rb = ball->GetComponent<Rigidbody>();
    rb->setUseGravity(false);
    StepPhysics();
    rb->setVelocity(glm::vec3(3.0f, 0.0f, 0.0f));
    Time::setTimeScale(0.1f);
    unsigned changes = ball->transform()->changeCount();
    long long steps = 0;
    for (int frame = 0; frame < 36; ++frame) {
        long long before = PhysicsSystem::instance()->stepCount();
        Engine::instance().Frame(1.0 / 60.0);
        steps += PhysicsSystem::instance()->stepCount() - before;
    }
    Time::setTimeScale(1.0f);
    ASSERT_GT(steps, 0);
    // A step writes the pose once: its position and its rotation.
    EXPECT_EQ(ball->transform()->changeCount() - changes, static_cast<unsigned>(2 * steps))
        << "nothing written for drawing";
}
