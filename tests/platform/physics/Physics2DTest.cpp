/*
 * Checks the flat physics world by building small scenes, stepping the engine and reading back
 * bodies, queries and recorded contacts. Objects made with the Box2D helper live in the flat
 * world, while those from the base fixture's Box live in the main one, and several tests put both
 * on the same line to show that neither world sees the other. Queries here run straight after the
 * scene is built, whereas falls and contacts need StepPhysics first. The expected numbers follow
 * from box edges, a 0.02 s step and g.
 */
#include <gtest/gtest.h>

#include "ContactRecorder.h"
#include "PhysicsTest.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Layers.h"

namespace {

class Physics2DTest : public PhysicsTest {
protected:
    // Places an object by its centre and gives it a box of full size, not half extents. Unlike the
    // base fixture's Box it takes no mass: `dynamic` decides whether there is a Rigidbody2D, and
    // without one the collider is static.
    static GameObject* Box2D(const std::string& name, glm::vec2 position, glm::vec2 size,
                             bool dynamic) {
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition(glm::vec3(position, 0.0f));
        if (dynamic) go->AddComponent<Rigidbody2D>();
        go->AddComponent<BoxCollider2D>()->setSize(size);
        return go;
    }
};

TEST_F(Physics2DTest, FlatBodiesFallAndLandOnFlatColliders) {
    Box2D("Floor", {0.0f, -0.5f}, {10.0f, 1.0f}, false);
    GameObject* crate = Box2D("Crate", {0.0f, 3.0f}, {1.0f, 1.0f}, true);
    Rigidbody2D* rb = crate->GetComponent<Rigidbody2D>();
    // Ten steps are 0.2 s, so the speed is g * 0.2 = 1.96 m/s. The crate has fallen only about 0.2
    // m of its 2.5 m by then, so nothing but gravity has acted on it.
    StepPhysics(10);
    EXPECT_NEAR(rb->velocity().y, -g * 0.2f, 1e-3f);
    StepPhysics(100);
    // The floor's top is at -0.5 + 0.5 = 0, so a crate 1 m high rests with its centre at 0.5.
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    EXPECT_EQ(crate->GetComponent<BoxCollider2D>()->attachedRigidbody(), rb);

    rb->setAngularVelocity(90.0f);
    EXPECT_NEAR(rb->angularVelocity(), 90.0f, 1e-3f) << "degrees per second";
}

TEST_F(Physics2DTest, RaycastAndOverlapBoxSeeOnlyTheFlatWorld) {
    GameObject* flat = Box2D("Flat", {3.0f, 0.0f}, {1.0f, 1.0f}, false);
    // Moved off the default layer so that the masked ray below can pass it by. The round one stays
    // on the default layer.
    flat->setLayer(static_cast<int>(Layer::Editor));
    GameObject* solid = Box("Solid", {6.0f, 0.0f}, {1.0f, 1.0f}, 0.0f);
    GameObject* round = GameObject::Create("Round");
    round->transform()->setPosition({9.0f, 0.0f, 0.0f});
    round->AddComponent<CircleCollider2D>()->setRadius(0.5f);

    RaycastHit2D hit = Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), flat);
    // The box is 1 m wide around x = 3, so its near face is at 2.5.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_EQ(hit.normal, glm::vec2(-1.0f, 0.0f));
    hit = Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 100.0f, LayerMask::Of({Layer::Default}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), round) << "the main world's box is not there";
    // The nearest flat collider begins at 2.5, beyond the 2 m this ray may travel.
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 2.0f));

    RaycastHit main;
    // Along the same line the main world's ray passes the flat box at x = 3 unhindered and stops
    // at the solid one at x = 6.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, main));
    EXPECT_EQ(main.collider->gameObject(), solid);

    // The size is the full one: 1.2 high around y = 1 reaches down to 0.4, just into the box whose
    // top is at 0.5.
    EXPECT_EQ(Physics2D::OverlapBox({3.0f, 1.0f}, {1.0f, 1.2f}, 0.0f)->gameObject(), flat);
    EXPECT_EQ(Physics2D::OverlapBox({6.0f, 0.0f}, {1.0f, 1.0f}, 0.0f), nullptr);
    // Turned by 45° a box of half-diagonal 0.71 reaches further along x.
    EXPECT_EQ(Physics2D::OverlapBox({4.15f, 0.0f}, {1.0f, 1.0f}, 0.0f), nullptr);
    // The flat box ends at x = 3.5. Level, the query box starts at 4.15 - 0.5 = 3.65 and misses
    // it; turned, its corner reaches 4.15 - 0.71 = 3.44 and touches.
    EXPECT_EQ(Physics2D::OverlapBox({4.15f, 0.0f}, {1.0f, 1.0f}, 45.0f),
              flat->GetComponent<Collider2D>());
    // This covers x from 2 to 10, which holds all three objects, yet the solid one does not count.
    EXPECT_EQ(Physics2D::OverlapBoxAll({6.0f, 0.0f}, {8.0f, 1.0f}, 0.0f).size(), 2u);
}

TEST_F(Physics2DTest, TheTwoWorldsNeverTouch) {
    // Each falls where only the other world has a floor.
    Box2D("FlatFloor", {0.0f, -0.5f}, {4.0f, 1.0f}, false);
    GameObject* fallingMain = Box("Main", {0.0f, 1.0f}, {1.0f, 1.0f}, 1.0f);
    Box("MainFloor", {10.0f, -0.5f}, {4.0f, 1.0f}, 0.0f);
    GameObject* fallingFlat = Box2D("Flat", {10.0f, 1.0f}, {1.0f, 1.0f}, true);
    // Two seconds of free fall are nearly 20 m, so -5 is passed with ease. A floor that did hold
    // its box would stop it at y = 0.5.
    StepPhysics(100);
    EXPECT_LT(fallingMain->transform()->position().y, -5.0f);
    EXPECT_LT(fallingFlat->transform()->position().y, -5.0f);
}

TEST_F(Physics2DTest, FlatTriggersAndContactsReachBothSidesThroughTheFlatHooks) {
    GameObject* floor = Box2D("Floor", {0.0f, -0.5f}, {10.0f, 1.0f}, false);
    GameObject* zone = Box2D("Zone", {0.0f, 2.0f}, {4.0f, 1.0f}, false);
    // The zone has no Rigidbody2D. It fills y from 1.5 to 2.5, and the crate is clear of it once
    // its centre is below 1.25, well before it rests at 0.25. So the trigger exit comes ahead of
    // the landing.
    zone->GetComponent<BoxCollider2D>()->setIsTrigger(true);
    GameObject* crate = Box2D("Crate", {0.0f, 4.0f}, {0.5f, 0.5f}, true);
    auto* crateLog = crate->AddComponent<ContactRecorder>();
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    auto* floorLog = floor->AddComponent<ContactRecorder>();

    StepPhysics(150);  // falls through the zone and comes to rest on the floor

    for (ContactRecorder* log : {crateLog, zoneLog}) {
        EXPECT_EQ(log->Count("2d trigger enter"), 1);
        EXPECT_GT(log->Count("2d trigger stay"), 0);
        EXPECT_EQ(log->Count("2d trigger exit"), 1);
        ASSERT_NE(log->First("2d trigger enter"), nullptr);
        EXPECT_LT(log->First("2d trigger enter")->step, log->First("2d trigger exit")->step);
    }
    EXPECT_EQ(crateLog->First("2d trigger enter")->other, "Zone");
    EXPECT_EQ(zoneLog->First("2d trigger enter")->other, "Crate");

    ASSERT_EQ(crateLog->Count("2d enter"), 1);
    // The crate's view of the contact: gameObject and rigidbody describe the other side, here the
    // floor. The floor's own record below must show the crate's body and an impulse of the
    // opposite sign.
    const Collision2D& hit = crateLog->First("2d enter")->collision2D;
    EXPECT_EQ(hit.gameObject, floor);
    EXPECT_EQ(hit.rigidbody, nullptr) << "the floor is static";
    ASSERT_GT(hit.contactCount(), 0);
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-4f) << "from the floor towards the crate";
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_GT(hit.relativeVelocity.y, 1.0f) << "seen from the falling crate the floor rises";
    ASSERT_EQ(floorLog->Count("2d enter"), 1);
    EXPECT_EQ(floorLog->First("2d enter")->collision2D.rigidbody,
              crate->GetComponent<Rigidbody2D>());
    EXPECT_GT(hit.impulse.y, 0.0f) << "the floor pushes the crate up";
    EXPECT_LT(floorLog->First("2d enter")->collision2D.impulse.y, 0.0f) << "and is pushed down";

    // The main world's hooks hear nothing of the flat world.
    for (ContactRecorder* log : {crateLog, zoneLog, floorLog}) {
        // Kinds without the 2d prefix come from the main world's hooks. Counts cannot be negative,
        // so a sum of 0 means that neither happened.
        EXPECT_EQ(log->Count("enter") + log->Count("trigger enter"), 0);
    }
}

TEST_F(Physics2DTest, CentreOfMassAndForceAtAPointTurnAFlatBody) {
    GameObject* plank = Box2D("Plank", {0.0f, 0.0f}, {2.0f, 0.2f}, true);
    // Doubling the x scale makes local and world lengths differ, so a centre of mass set at 0.5
    // must show up at 1.0 in the world.
    plank->transform()->setLocalScale({2.0f, 1.0f, 1.0f});
    auto* rb = plank->GetComponent<Rigidbody2D>();
    // Without gravity the velocities below come from the pushes alone.
    rb->setGravityScale(0.0f);
    rb->setMass(2.0f);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 0.0f, 1e-5f) << "centroid until set";

    rb->setCenterOfMass({0.5f, 0.0f});
    EXPECT_NEAR(rb->centerOfMass().x, 0.5f, 1e-5f);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 1.0f, 1e-5f) << "object-local, so scaled";

    // Pushed at its centre of mass it only moves; off it, it also turns.
    rb->AddForceAtPosition({0.0f, 10.0f}, rb->worldCenterOfMass());
    StepPhysics();
    // A force of 10 N on 2 kg for one 0.02 s step gives 0.1 m/s.
    EXPECT_NEAR(rb->velocity().y, 10.0f * dt() / 2.0f, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity(), 0.0f, 1e-4f);

    rb->AddForceAtPosition({0.0f, 10.0f}, {3.0f, 0.0f});  // right of the centre: counter-clockwise
    StepPhysics();
    // Two pushes of one step each add up to 0.2 m/s. Had the first force stayed on after its step,
    // this would be 0.3.
    EXPECT_NEAR(rb->velocity().y, 2.0f * 10.0f * dt() / 2.0f, 1e-4f);
    EXPECT_GT(rb->angularVelocity(), 1.0f);

    // Kept when the body is made again.
    plank->SetActive(false);
    // The plank has moved and turned by now, so the expected place is worked out from its present
    // transform instead of a fixed number.
    plank->SetActive(true);
    EXPECT_NEAR(rb->worldCenterOfMass().x, plank->transform()->TransformPoint({0.5f, 0, 0}).x,
                1e-4f);
}

}  // namespace
