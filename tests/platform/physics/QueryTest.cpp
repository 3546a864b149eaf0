/*
 * Checks the main world's queries (rays, overlaps, closest points) and the explosion force against
 * positions worked out by hand. The colliders are set up in the x-y plane, and z plays no part in
 * where a ray hits. Objects get their position before their collider, so queries find them at
 * once; a later move by code shows only after SyncTransforms or a step. Tests that change gravity
 * or the trigger setting do so through static Physics calls before the queries or steps that
 * depend on it.
 */
#include <gtest/gtest.h>

#include "PhysicsTest.h"
#include "platform/math/Mathf.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/scene/Layers.h"

namespace {

class QueryTest : public PhysicsTest {
protected:
    // Two walls across the x axis, at x = 3 (layer Enemy) and x = 6 (layer Ground).
    void Walls() {
        // The walls are 1 m thick, so their near faces are at x = 2.5 and 5.5, and they reach from
        // y = -1 to 1.
        near_ = Box("Near", {3.0f, 0.0f}, {1.0f, 2.0f}, 0.0f);
        near_->setLayer(static_cast<int>(Layer::Enemy));
        far_ = Box("Far", {6.0f, 0.0f}, {1.0f, 2.0f}, 0.0f);
        far_->setLayer(static_cast<int>(Layer::Ground));
    }
    // Null until Walls() has run.
    GameObject* near_ = nullptr;
    GameObject* far_ = nullptr;
};

TEST_F(QueryTest, RaycastReturnsTheNearestHitOnTheMasksLayers) {
    Walls();
    struct Case {
        const char* what;
        glm::vec3 origin;
        float maxDistance;
        LayerMask mask;
        const char* expected;  // null: no hit
        float distance;
    };
    // A ray that starts inside a wall does not report that wall: from x = 3 the first hit is the
    // far face at 5.5, 2.5 m on.
    const Case cases[] = {
        {"nearest", {0, 0, 0}, Physics::kInfinity, LayerMask::Everything(), "Near", 2.5f},
        {"mask skips the near wall",
         {0, 0, 0},
         Physics::kInfinity,
         LayerMask::Of({Layer::Ground}),
         "Far",
         5.5f},
        {"mask skips both",
         {0, 0, 0},
         Physics::kInfinity,
         LayerMask::Of({Layer::Player}),
         nullptr,
         0},
        {"too short", {0, 0, 0}, 2.0f, LayerMask::Everything(), nullptr, 0},
        {"starting inside a wall",
         {3, 0, 0},
         Physics::kInfinity,
         LayerMask::Everything(),
         "Far",
         2.5f},
        {"z is ignored", {0, 0, 7}, Physics::kInfinity, LayerMask::Everything(), "Near", 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        bool found = Physics::Raycast(c.origin, {1, 0, 0}, hit, c.maxDistance, c.mask);
        // Both outcomes are compared here, a hit and a miss. After an expected miss the loop moves
        // on, because there is no collider to look at.
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject()->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // The direction has length 1 and runs along x, so origin plus distance gives the point: 3
        // + 2.5 = 5.5 for the ray that starts inside the wall.
        EXPECT_NEAR(hit.point.x, c.origin.x + c.distance, 1e-4f);
        EXPECT_EQ(hit.normal, glm::vec3(-1, 0, 0));
        EXPECT_EQ(hit.transform(), hit.collider->transform());
    }
}

TEST_F(QueryTest, RaycastAllReportsEveryColliderOnceNearestFirst) {
    Walls();
    GameObject* ring = GameObject::Create("Ring");
    ring->transform()->setPosition({9.0f, 0.0f, 0.0f});
    auto* edges = ring->AddComponent<EdgeCollider>();
    edges->setPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    // Closes the chain from the last point back to the first. That closing edge is the ring's left
    // side at x = 9 - 1 = 8; left open, the ray would first meet the right side at x = 10.
    edges->setLoop(true);
    // The direction has length 2 on purpose of the check below: distances stay in metres, so the
    // ring is at 8 and not 4. The ray crosses the ring twice, at 8 and 10, but the ring is listed
    // once.
    std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {2, 0, 0});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject()->name(), "Near");
    EXPECT_EQ(hits[1].collider->gameObject()->name(), "Far");
    EXPECT_EQ(hits[2].collider->gameObject()->name(), "Ring");
    EXPECT_NEAR(hits[2].distance, 8.0f, 1e-4f) << "the ring's nearer side";
    // Within 4 m lies the near face at 2.5, but not the far one at 5.5.
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 4.0f).size() == 1);
}

TEST_F(QueryTest, TriggersAnswerQueriesUnlessTurnedOff) {
    GameObject* zone = Box("Zone", {3.0f, 0.0f}, {1.0f, 1.0f}, 0.0f);
    zone->GetComponent<BoxCollider>()->setIsTrigger(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    // Takes effect on the next query without a step, and covers overlaps as well as rays.
    Physics::setQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    EXPECT_TRUE(Physics::OverlapSphere({3, 0, 0}, 1.0f).empty());
}

TEST_F(QueryTest, OverlapSphereAndOrientedBoxFindWhatTheyTouch) {
    GameObject* target = Ball("Target", {2.0f, 2.0f}, 0.2f, 0.0f);
    GameObject* other = Box("Other", {-2.0f, 0.0f}, {1.0f, 1.0f}, 1.0f);
    other->setLayer(static_cast<int>(Layer::Enemy));
    StepPhysics();

    // A long thin box across the origin touches the other box; turned by 45° it reaches the
    // target instead.
    glm::vec3 half(3.0f, 0.1f, 0.5f);
    auto level = Physics::OverlapBox({0, 0, 0}, half);
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(level[0]->gameObject(), other);
    // Turned, the box reaches 3 m along the diagonal. The target's centre is 2.83 away on that
    // line, while the other box's nearest corner stays 0.71 off it.
    auto turned = Physics::OverlapBox({0, 0, 0}, half, Mathf::EulerZ(45.0f));
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_EQ(turned[0], target->GetComponent<Collider>());

    // The target's nearest point is 2.83 - 0.2 = 2.63 away and the other box's about 1.5, so a
    // radius of 3 finds both and a radius of 1 below finds neither.
    auto all = Physics::OverlapSphere({0, 0, 0}, 3.0f);
    EXPECT_EQ(all.size(), 2u);
    auto enemies = Physics::OverlapSphere({0, 0, 0}, 3.0f, LayerMask::Of({Layer::Enemy}));
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0]->gameObject(), other);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.0f).empty());
}

TEST_F(QueryTest, ClosestPointLiesOnTheSurfaceOrIsThePointInside) {
    GameObject* box = Box("Box", {0.0f, 0.0f}, {2.0f, 2.0f}, 0.0f);
    GameObject* ball = Ball("Ball", {10.0f, 0.0f}, 1.0f, 0.0f);
    GameObject* wedge = GameObject::Create("Wedge");
    wedge->transform()->setPosition({0.0f, 10.0f, 0.0f});
    // Concave: an L of three unit squares.
    wedge->AddComponent<PolygonCollider>()->setPoints(
        {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    const Collider& b = *box->GetComponent<Collider>();
    const Collider& c = *ball->GetComponent<Collider>();
    const Collider& w = *wedge->GetComponent<Collider>();
    struct Case {
        const Collider* collider;
        glm::vec3 point, expected;
    };
    // For the ball, (13, 4) is offset (3, 4) from the centre, a length of 5; one radius along that
    // direction gives (10.6, 0.8). In the notch the lower arm's top is 0.5 away and the upper
    // arm's side 0.9, so the point drops straight down to y = 11.
    const Case cases[] = {
        {&b, {5, 0, 0}, {1, 0, 0}},
        {&b, {3, 3, 0}, {1, 1, 0}},
        {&b, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}},
        {&c, {13, 4, 0}, {10.6f, 0.8f, 0}},
        {&c, {10.2f, 0.1f, 0}, {10.2f, 0.1f, 0}},
        {&w, {1.9f, 11.5f, 0}, {1.9f, 11.0f, 0}},  // in the notch, nearer the lower arm
        {&w, {1.5f, 10.5f, 0}, {1.5f, 10.5f, 0}},  // inside the L
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.point.x);
        glm::vec3 p = Physics::ClosestPoint(k.point, *k.collider);
        EXPECT_NEAR(p.x, k.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, k.expected.y, 1e-4f);
    }
}

TEST_F(QueryTest, QueriesSeeStaticCollidersMovedByCodeOnceSynced) {
    GameObject* wall = Box("Wall", {3.0f, 0.0f}, {1.0f, 1.0f}, 0.0f);
    // Moves the transform only. The collider was made at x = 3 and stays there for queries until
    // it is synced.
    wall->transform()->setPosition({0.0f, 3.0f, 0.0f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit)) << "still where the last step saw it";
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}));
    // Now centred on x = 0, the wall has its near face at -0.5.
    ASSERT_TRUE(Physics::Raycast({-5, 3, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-4f);
    // A changed scale remakes the fixtures.
    wall->transform()->setLocalScale({3.0f, 1.0f, 1.0f});
    // A step picks up the new scale with no call to SyncTransforms: 3 m wide around 0 puts the
    // face at -1.5.
    StepPhysics();
    ASSERT_TRUE(Physics::Raycast({-5, 3, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.point.x, -1.5f, 1e-4f);
}

TEST_F(QueryTest, ExplosionFallsOffLinearlyToNothingAtItsRadius) {
    // With gravity off, the velocity after the step is due to the explosion alone.
    Physics::setGravity(glm::vec3(0.0f));
    const float force = 4.0f, radius = 8.0f, ballRadius = 0.1f;
    struct Case {
        float surfaceDistance;  // from the explosion to the nearest point of the ball, m
        float share;            // of the full impulse
    };
    // The share is 1 - distance / radius and never below 0: 4 m of 8 leaves 0.5, 6 m leaves 0.25,
    // and 12 m leaves nothing.
    const Case cases[] = {
        {0.0f, 1.0f}, {0.5f * radius, 0.5f}, {0.75f * radius, 0.25f}, {1.5f * radius, 0.0f}};
    glm::vec3 centre(0.0f, 5.0f, 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.surfaceDistance);
        // At distance 0 the centre is inside the ball: the impulse goes through its centre of
        // mass, lifted by the upwards modifier.
        float x = c.surfaceDistance == 0.0f ? 0.0f : c.surfaceDistance + ballRadius;
        GameObject* ball = Ball("Ball", {centre.x + x, centre.y}, ballRadius, 2.0f);
        Rigidbody* rb = ball->GetComponent<Rigidbody>();
        rb->AddExplosionForce(force, centre, radius, 1.0f, ForceMode::impulse);
        StepPhysics();
        // Mass times speed recovers the impulse. At half share that is 2 of the full 4, or 1 m/s
        // for the 2 kg ball.
        float impulse = glm::length(rb->velocity()) * rb->mass();
        EXPECT_NEAR(impulse, c.share * force, 1e-4f);
        if (c.surfaceDistance == 0.0f) {
            EXPECT_NEAR(rb->velocity().y, force / rb->mass(), 1e-4f);
        } else if (c.share > 0.0f) {
            // The slope uses the surface point: 4 m out and 1 m up gives 0.25, where the ball's
            // centre would give 1 / 4.1 = 0.244. A share of 0 is left out because the ball does
            // not move and the ratio would be 0 / 0.
            glm::vec3 v = rb->velocity();
            // Pushed away from a centre 1 m lower than the real one.
            EXPECT_NEAR(v.y / v.x, 1.0f / c.surfaceDistance, 1e-3f);
        }
        // Removed at once, so the next case's ball has the world to itself.
        DestroyImmediate(ball);
    }
}

}  // namespace
