/*
 * Checks water from two sides: a surface mesh that dips and bobs where it is touched, and the lift
 * on bodies floating in 3D and 2D water, along with the spawner that drops props into a scene. The
 * surface tests step frames and compare vertex heights with the rest shape. The buoyancy tests
 * switch gravity off and measure the speed gained in a single physics step, after earlier steps
 * have let the body enter the water.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelTest.h"
#include "level/Buoyancy.h"
#include "level/Buoyancy2D.h"
#include "level/BuoyancySceneManager.h"
#include "level/WaterDeformator2D.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/MeshFilter.h"

namespace {

// Gravity as it enters the expected lift; the bodies themselves are not pulled down by it.
constexpr float kG = 9.81f;

// Empties the world between the cases of a table.
void DestroyObjects() {
    // The list is copied first, because destroying the objects changes the world's own list of
    // roots.
    std::vector<Transform*> roots = World::instance().roots();
    for (Transform* root : roots) DestroyImmediate(root->gameObject());
}

class WaterSurfaceTest : public LevelTest {
protected:
    // One row of ten vertices 0.5 apart at height `rest`, on an object at (10, 2) squashed
    // to half height, so that mesh-local and world distances differ.
    WaterDeformator2D* Make(float rest = 0.0f) {
        GameObject* go = GameObject::Create("Surface");
        go->transform()->setPosition({10.0f, 2.0f, 0.0f});
        go->transform()->setLocalScale({1.0f, 0.5f, 1.0f});
        auto* filter = go->AddComponent<MeshFilter>();
        for (int i = 0; i < 10; ++i) filter->mesh().vertices.push_back({0.5f * i, rest, 0.0f});
        water = go->AddComponent<WaterDeformator2D>();
        // One frame passes so that the deformator has started before a test touches it.
        Step();
        return water;
    }
    // The surface made last. Tests that loop destroy it at the end of each round and call Make
    // again.
    WaterDeformator2D* water = nullptr;
};

TEST_F(WaterSurfaceTest, DipLowersTheFirstVertexWithinOneUnitInTheSurfacesOwnSpace) {
    struct Case {
        glm::vec3 point;  // world
        int lowered;      // vertex index, -1 for none
    };
    // World points are taken into the mesh's space before measuring: (10.2, 2.3) less (10, 2) is
    // (0.2, 0.3), and undoing the half height gives (0.2, 0.6), 0.63 from vertex 0. The third
    // point is only 0.55 above the surface in world units, yet 1.1 in the mesh's own.
    const Case cases[] = {
        {{10.2f, 2.3f, 0}, 0},    // mesh-local (0.2, 0.6)
        {{12.0f, 2.2f, 0}, 3},    // local (2, 0.4): x = 1.5 comes before the nearer 2.0
        {{10.0f, 2.55f, 0}, -1},  // local (0, 1.1): too far once the squash is undone
        {{20.0f, 2.0f, 0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lowered);
        Make();
        // The call is made for its effect: it returns the zero vector whether or not a vertex was
        // lowered.
        EXPECT_EQ(water->NearestVertexTo(c.point), glm::vec3(0.0f));
        // The splash takes its first small step at once, from 1 below rest.
        for (int i = 0; i < 10; ++i) {
            if (i == c.lowered) {
                EXPECT_NEAR(water->vertices[i].y, -1.0f, 0.1f);
            } else {
                EXPECT_EQ(water->vertices[i].y, 0.0f) << i;
            }
            // The heights have to be in the drawn mesh as well as in the component's own array.
            EXPECT_EQ(water->mesh->mesh().vertices[i].y, water->vertices[i].y) << i;
        }
        EXPECT_EQ(water->runningSplashes(), c.lowered >= 0 ? 1 : 0);
        DestroyImmediate(water->gameObject());
    }
}

TEST_F(WaterSurfaceTest, SplashBobsAndThenSettlesExactlyAtRestForAnyRestHeight) {
    // Heights whose last digits sit on a rounding edge, where comparing rounded heights
    // would wait for ever.
    for (float rest : {0.0f, 0.005f, 0.015f, -0.125f, 0.3333f, 0.745f}) {
        SCOPED_TRACE(rest);
        Make(rest);
        // The rest height goes into the point, so it lies right on the surface for every case and
        // the distance to the vertices is the same.
        water->NearestVertexTo(water->transform()->TransformPoint({2.0f, rest, 0.0f}));
        float highest = rest;
        double seconds = 0.0;
        // The time limit turns a splash that never ends into a failed check instead of a hung
        // test.
        while (water->runningSplashes() > 0 && seconds < 8.0) {
            Step();
            seconds += 1.0 / 60.0;
            // Vertex 4, at x = 2.0, is directly at the point, but vertex 3 at 1.5 is within a unit
            // and comes earlier. So this follows a neighbour that the splash carries along, not
            // the vertex that was dipped.
            highest = std::max(highest, water->vertices[4].y);
        }
        EXPECT_EQ(water->runningSplashes(), 0) << "still splashing after 8 s";
        EXPECT_GT(highest, rest + 0.5f) << "the surface bobbed up after the dip";
        // Compared exactly, not nearly: a small leftover after each splash would let the surface
        // drift away from its rest shape.
        EXPECT_EQ(water->vertices, water->originalVertices);
        EXPECT_EQ(water->mesh->mesh().vertices, water->originalVertices);
        DestroyImmediate(water->gameObject());
    }
}

TEST_F(WaterSurfaceTest, SplashesAtTheEndOfTheRowAndSideBySideAllEnd) {
    Make();
    // The row ends at x = 0.5 × 9 = 4.5. Both splashes start before any frame runs, so they are in
    // progress together.
    water->NearestVertexTo(water->transform()->TransformPoint({4.5f, 0, 0}));  // the last
    water->NearestVertexTo(water->transform()->TransformPoint({2.0f, 0, 0}));
    EXPECT_EQ(water->runningSplashes(), 2);
    bool firstMoved = false;
    for (int i = 0; i < 8 * 60 && water->runningSplashes() > 0; ++i) {
        Step();
        // Checked in each frame, since a vertex that moved and came back would look untouched at
        // the end.
        firstMoved = firstMoved || water->vertices[0].y != 0.0f;
    }
    EXPECT_EQ(water->runningSplashes(), 0);
    EXPECT_FALSE(firstMoved) << "outside both groups";
    EXPECT_EQ(water->vertices, water->originalVertices);
}

class BuoyancyTest : public LevelTest {
protected:
    // A pool 10 wide and 4 deep, its top at y = 2.
    static GameObject* Pool(const std::string& name = "Pool", const std::string& tag = "Water") {
        // A unit box made into a trigger, so that bodies pass into the pool instead of resting on
        // it.
        GameObject* pool = Box(name, {0, 0}, {1, 1}, 0.0f, Layer::Water, true);
        pool->setTag(tag);
        pool->transform()->setLocalScale({10.0f, 4.0f, 1.0f});
        return pool;
    }
    static Buoyancy* Floater(float y, float mass) {
        GameObject* body = Box("Body", {0, y}, {0.2f, 0.2f}, mass);
        // With gravity off, any change in vertical speed is the lift alone.
        body->GetComponent<Rigidbody>()->setUseGravity(false);
        return body->AddComponent<Buoyancy>();
    }
};

TEST_F(BuoyancyTest, LiftGrowsWithDepthIsDampedByRisingAndIgnoresMass) {
    struct Case {
        float y, mass, upwardSpeed;
        float k;  // expected multiple of g
    };
    const float f = 0.7f, s = 0.6f, d = 0.3f;  // the defaults
    // One step lasts 0.02 s. At y = 1.7 the body is 0.3 deep, so k = 0.7 + 0.3 / 0.6 = 1.2 and it
    // gains 9.81 × 1.2 × 0.02 = 0.235; with mass 2 it gains half that. At 1.5 deep and rising, k =
    // 0.7 + 2.5 - 0.3 = 2.9.
    const Case cases[] = {
        {2.0f, 1.0f, 0.0f, 0.0f},   // at the top: no lift
        {2.05f, 1.0f, 0.0f, 0.0f},  // above (its box still in the trigger)
        {1.7f, 1.0f, 0.0f, f + 0.3f / s},
        {1.7f, 2.0f, 0.0f, f + 0.3f / s},      // the same force on twice the mass
        {0.5f, 1.0f, 1.0f, f + 1.5f / s - d},  // rising damps it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        Pool();
        Buoyancy* b = Floater(c.y, c.mass);
        Rigidbody* rb = b->GetComponent<Rigidbody>();
        StepPhysics(2);  // enter, then stay: now it is in the water
        ASSERT_TRUE(b->triggered);
        // Set after the steps that entered the water, as those may already have given the body
        // some speed. The measured step then starts from a known value.
        rb->setVelocity({0, c.upwardSpeed, 0});
        StepPhysics();
        EXPECT_NEAR(rb->velocity().y - c.upwardSpeed, kG * c.k / c.mass * 0.02f, 1e-4f);
        // Clears the pool as well, or the next body would float in two at once.
        DestroyObjects();
    }
}

TEST_F(BuoyancyTest, WaterIsKnownByTagOrNameAndLeftOnExit) {
    struct Case {
        std::string name, tag;
        bool water;
    };
    // The tag alone is enough and so is the name alone; with neither, the pool is just another
    // trigger.
    for (const Case& c : {Case{"Pool", "Water", true}, Case{"Water", "Untagged", true},
                          Case{"Pool", "Untagged", false}}) {
        SCOPED_TRACE(c.name + "/" + c.tag);
        GameObject* pool = Pool(c.name, c.tag);
        Buoyancy* b = Floater(1.0f, 1.0f);
        StepPhysics(3);
        EXPECT_EQ(b->triggered, c.water);
        EXPECT_EQ(b->currentWaterTransform.get(), c.water ? pool->transform() : nullptr);
        // Far above the pool's top at y = 2. The exit has to clear both the flag and the reference
        // to the water.
        b->transform()->setPosition({0, 10, 0});
        StepPhysics(2);
        EXPECT_FALSE(b->triggered);
        EXPECT_EQ(b->currentWaterTransform.get(), nullptr);
        DestroyObjects();
    }
}

TEST_F(BuoyancyTest, ZeroSinkingIsReplacedWithANote) {
    Pool();
    Buoyancy* b = Floater(1.0f, 1.0f);
    b->sinking = 0.0f;
    LogCapture log;
    StepPhysics(3);
    // The correction is written back to the field itself, so the new value stays visible on the
    // component.
    EXPECT_FLOAT_EQ(b->sinking, 0.01f);
    EXPECT_TRUE(
        log.Contains("<color=blue>Buoyancy physics</color> Sinking parameter cannot be "
                     "0 or less. Changing it to a minimal value"));
}

class Buoyancy2DTest : public LevelTest {
protected:
    // A flat-world pond 10 wide and 2 high around the origin (drawn and triggered alike,
    // unless the trigger is made taller).
    static GameObject* Pond(float triggerHeight = 1.0f) {
        GameObject* pond = GameObject::Create("Pond");
        pond->setTag("Water");
        pond->transform()->setLocalScale({10.0f, 2.0f, 1.0f});
        auto* box = pond->AddComponent<BoxCollider2D>();
        // The size is scaled with the pond: a height of 1 covers y = -1 to 1, just like the drawn
        // quad, while a height of 3 covers -3 to 3.
        box->setSize({1.0f, triggerHeight});
        box->setIsTrigger(true);
        auto* filter = pond->AddComponent<MeshFilter>();
        filter->mesh().vertices = {
            {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
        return pond;
    }
    static Buoyancy2D* Floater(float y, bool raycasting) {
        GameObject* body = GameObject::Create("Prop");
        body->transform()->setPosition({0, y, 0});
        auto* rb = body->AddComponent<Rigidbody2D>();
        rb->setGravityScale(0.0f);
        body->AddComponent<BoxCollider2D>()->setSize({0.2f, 0.2f});
        auto* b = body->AddComponent<Buoyancy2D>();
        b->raycastingDetection = raycasting;
        // Any layer may be hit, so the outcome of the ray does not depend on the layers the test
        // objects happen to have.
        b->buoyancyDetectionLayers = LayerMask::Everything();
        return b;
    }
};

TEST_F(Buoyancy2DTest, SurfaceFromTheWatersHeightOrFromARayToAWaterCollider) {
    struct Case {
        float y;
        bool raycasting, waterAbove;
        float surface;  // expected, -100 for no lift
    };
    const Case cases[] = {
        {0.5f, false, false, 2.5f},    // 2.5 × the height scale, halved
        {0.5f, true, false, -100.0f},  // no "Water" collider above: the surface is at y = 0
        {-0.5f, true, false, 0.0f},
        {0.5f, true, true, 0.8f},  // the ray meets the "Water" collider at 0.8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.y << c.raycasting << c.waterAbove);
        Pond();
        if (c.waterAbove) {
            // Centred at 0.9 and 0.2 high, so its underside is at 0.8, where a ray going up from
            // the prop meets it. The prop's top is at 0.6 and does not touch it.
            GameObject* top = GameObject::Create("Water");
            top->transform()->setPosition({0, 0.9f, 0});
            top->AddComponent<BoxCollider2D>()->setSize({10.0f, 0.2f});
        }
        Buoyancy2D* b = Floater(c.y, c.raycasting);
        // Lift starts only with the second step, so the speed checked below comes from one step.
        StepPhysics();  // enter
        StepPhysics();
        EXPECT_TRUE(b->triggered);
        // Any surface below -50 marks a case without lift. For y = -0.5 with the surface at 0, k =
        // 0.7 + 0.5 / 0.07 = 7.84, a gain of 1.54 in one step.
        float k = c.surface < -50.0f ? 0.0f : 0.7f - (c.y - c.surface) / 0.07f;
        EXPECT_NEAR(b->rigidbody2d->velocity().y, kG * k * 0.02f, 1e-3f);
        DestroyObjects();
    }
}

TEST_F(Buoyancy2DTest, NoLiftOutsideWhatTheWaterDraws) {
    Pond(3.0f);  // the trigger reaches 2 above the drawn water
    // At y = 2 the prop is inside the trigger, which ends at 3, but above the drawn top at 1. The
    // water is therefore remembered while the prop does not count as being in it.
    Buoyancy2D* b = Floater(2.0f, false);
    StepPhysics(2);
    EXPECT_EQ(b->currentWaterTransform.get(), GameObject::Find("Pond")->transform());
    EXPECT_FALSE(b->triggered);
    EXPECT_EQ(b->rigidbody2d->velocity().y, 0.0f);
}

TEST_F(Buoyancy2DTest, SceneManagerSpawnsTheNamedTemplateAtItsOwnPlace) {
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->setRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
    GameObject* ball = GameObject::Create("Ball");
    for (GameObject* t : {crate, ball}) t->SetActive(false);
    GameObject* spawner = GameObject::Create("Spawner");
    spawner->transform()->setPosition({2, 5, 0});
    auto* manager = spawner->AddComponent<BuoyancySceneManager>();
    // The ball comes first, so picking the first item instead of matching the name would fail.
    manager->items = {ball, crate};

    manager->SpawnItem("Crate");
    std::vector<GameObject*> crates;
    // The copy has the same name as its template, so the template is left out by comparing
    // pointers.
    for (Transform* root : World::instance().roots())
        if (root->gameObject()->name() == "Crate" && root->gameObject() != crate)
            crates.push_back(root->gameObject());
    ASSERT_EQ(crates.size(), 1u);
    // The template is inactive, yet its copy has to be active.
    EXPECT_TRUE(crates[0]->activeSelf());
    EXPECT_EQ(crates[0]->transform()->position(), glm::vec3(2, 5, 0));
    // Position comes from the spawner but rotation from the template, here 30 degrees. A dot
    // product of 1 means the two rotations are equal.
    EXPECT_NEAR(glm::dot(crates[0]->transform()->rotation(), crate->transform()->rotation()), 1,
                1e-6f);

    LogCapture log;
    manager->SpawnItem("Anvil");
    EXPECT_TRUE(log.Contains("BuoyancySceneManager has no item named 'Anvil'"));
}

}  // namespace
