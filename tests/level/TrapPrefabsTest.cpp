/*
 * Loads the real trap prefabs and checks them as they are set up, so a change to a prefab can fail
 * here without any change in code. The tests compare drawings with colliders, watch the traps left
 * alone, drop a body on those that throw, and switch the blades off and on again. Parts are looked
 * up by their path in the prefab, so renaming a part breaks the tests that use it.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelTest.h"
#include "level/Piston.h"
#include "level/Ressort.h"
#include "level/RotatingBlade.h"
#include "level/SpeedUp.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"

namespace {

class TrapPrefabsTest : public LevelTest {
protected:
    // Reports a failed load with its error text and returns null. EXPECT is used because the
    // ASSERT macros can only stand in functions that return void.
    GameObject* Spawn(const std::string& path, glm::vec2 at = {0, 0}) {
        std::string error;
        GameObject* prefab = Resources::LoadPrefab(path, &error);
        EXPECT_NE(prefab, nullptr) << error;
        if (!prefab) return nullptr;
        return Instantiate(prefab, glm::vec3(at, 0), glm::quat(1, 0, 0, 0));
    }
    // An empty path means the root itself; a path that is not found gives null.
    static GameObject* Part(GameObject* root, const std::string& path) {
        if (path.empty()) return root;
        Transform* t = root->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
};

// Every hazard must look as big as it hits: the drawing holds the collider's box, and is not
// much bigger.
TEST_F(TrapPrefabsTest, DrawingsCoverTheirColliders) {
    struct Case {
        const char* prefab;
        const char* collider;  // part with the collider ("" for the root)
        const char* sprite;    // part with the drawing
    };
    const Case cases[] = {
        {"Level/Piston", "Base", "Base"},
        {"Level/Piston", "Head", "Head"},
        {"Level/Ressort", "Board", "Board"},
        {"Level/CircularSaw", "", "Disc"},
        {"Level/RotatingBlades", "Razor0", "Razor0"},
        {"Level/ExplosiveBarrel", "", ""},
        {"Level/MovingPlatform", "", ""},
        {"Level/Box", "", ""},
        {"Level/GrabButton", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefab) + " " + c.collider);
        // Placed away from the origin, so that mixing up local and world coordinates would show.
        GameObject* root = Spawn(c.prefab, {3, 2});
        ASSERT_NE(root, nullptr);
        GameObject* solid = Part(root, c.collider);
        GameObject* drawn = Part(root, c.sprite);
        ASSERT_TRUE(solid && drawn);
        auto* sprite = drawn->GetComponent<SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        const Bounds picture = sprite->bounds();
        // Starts empty and grows with each point; if the part has neither kind of collider it
        // stays empty, and the assertion below reports that.
        Bounds body;
        const Transform* t = solid->transform();
        if (auto* box = solid->GetComponent<BoxCollider>()) {
            const glm::vec2 half = glm::vec2(box->size()) * 0.5f;
            // All four corners are transformed, because on a turned part two opposite ones would
            // not give the full extent.
            for (glm::vec2 corner :
                 {-half, half, glm::vec2(-half.x, half.y), glm::vec2(half.x, -half.y)})
                body.Encapsulate(
                    glm::vec2(t->TransformPoint(box->center() + glm::vec3(corner, 0))));
        } else if (auto* circle = solid->GetComponent<CircleCollider>()) {
            const glm::vec2 centre(t->TransformPoint(circle->center()));
            // The radius is used as it stands, without the transform's scale, so this box is right
            // for parts at scale 1.
            body.Encapsulate(centre - glm::vec2(circle->radius()));
            body.Encapsulate(centre + glm::vec2(circle->radius()));
        }
        ASSERT_FALSE(body.empty) << "no collider";
        // The drawing may fall short of the collider by this much on each side.
        const float slack = 0.03f;
        EXPECT_LE(picture.min.x, body.min.x + slack);
        EXPECT_LE(picture.min.y, body.min.y + slack);
        EXPECT_GE(picture.max.x, body.max.x - slack);
        EXPECT_GE(picture.max.y, body.max.y - slack);
        // Compares areas: a collider of 1 × 1 allows a picture of up to, but not including, 2
        // square units.
        EXPECT_LT(picture.size().x * picture.size().y, 2.0f * body.size().x * body.size().y)
            << "the drawing is not much bigger than what hits";
        DestroyImmediate(root);
    }
}

TEST_F(TrapPrefabsTest, LeftAloneTheSawAndBladesSpinWhilePistonAndSpringStayAtRest) {
    GameObject* saw = Spawn("Level/CircularSaw", {0, 3});
    GameObject* blades = Spawn("Level/RotatingBlades", {6, 3});
    GameObject* piston = Spawn("Level/Piston", {12, 0.2f});
    GameObject* spring = Spawn("Level/Ressort", {18, 0.6f});
    // The top is at y = 0 and the floor runs from x = -10 to 30, under all four traps.
    Box("Floor", {10, -1}, {40, 2}, 0, Layer::Ground);
    StepPhysics(50);  // one second
    const float sawTurn = Mathf::EulerAngles(saw->transform()->rotation()).z;
    // Angles are compared around the circle: 540 degrees is one and a half turns and reads as 180,
    // which DeltaAngle counts as equal.
    EXPECT_NEAR(std::abs(Mathf::DeltaAngle(sawTurn, 540.0f)), 0.0f, 2.0f);
    const float rotationSpeed = blades->GetComponent<RotatingBlade>()->rotationSpeed;
    const float bladeTurn = Mathf::EulerAngles(Part(blades, "Razor1")->transform()->rotation()).z;
    // Razor1 is expected to start a quarter turn round, hence the 90. The speed is read from the
    // prefab, so tuning it does not break the test.
    EXPECT_NEAR(std::abs(Mathf::DeltaAngle(bladeTurn, 90.0f + rotationSpeed)), 0.0f, 2.0f);
    const Transform* head = Part(piston, "Head")->transform();
    EXPECT_NEAR(head->position().y, 0.2f + 0.32f, 0.05f) << "the drive holds the head at rest";
    const Transform* rod = Part(piston, "Rod")->transform();
    EXPECT_NEAR(rod->localScale().x, 0.32f, 0.05f) << "the rod spans base to head";
    EXPECT_NEAR(spring->GetComponent<Ressort>()->platformJoint->angle(), 0.0f, 1.0f)
        << "the board rests on its limit";
    EXPECT_FALSE(spring->GetComponent<Ressort>()->activated);
}

TEST_F(TrapPrefabsTest, KitPiecesThrowWhatLandsOnThem) {
    struct Case {
        const char* prefab;
        glm::vec2 at;
        glm::vec2 drop;  // where a player body is dropped
        float risesAbove;
    };
    // The body falls from y = 1.5 and has to pass 2.0, which it cannot do unless the trap throws
    // it.
    const Case cases[] = {
        {"Level/Piston", {0, 0.2f}, {0, 1.5f}, 2.0f},
        {"Level/Ressort", {0, 0.6f}, {-1.8f, 1.5f}, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        GameObject* floor = Box("Floor", {0, -1}, {20, 2}, 0, Layer::Ground);
        GameObject* trap = Spawn(c.prefab, c.at);
        StepPhysics(50);  // a piston takes its first punch only after its use delay
        GameObject* body = Box("Limb", c.drop, {0.3f, 0.3f}, 1, Layer::PlayerLimb);
        // Lower than anything in the scene, so the first step replaces it.
        float highest = -100;
        // The peak is kept over three seconds, step by step, because the body may have fallen back
        // by the end.
        for (int i = 0; i < 150; ++i) {
            StepPhysics(1);
            highest = std::max(highest, body->transform()->position().y);
        }
        EXPECT_GT(highest, c.risesAbove);
        // All three go, so that the next trap starts in a clear scene.
        DestroyImmediate(body);
        DestroyImmediate(trap);
        DestroyImmediate(floor);
    }
}

}  // namespace

namespace {

// Follows one razor through spinning, stopped and restarted. The angle is read after the stop and
// again 20 steps later to show that it holds still.
TEST_F(TrapPrefabsTest, BladesStopWhenSwitchedOffAndGoBackOnASoftRestart) {
    GameObject* blades = Spawn("Level/RotatingBlades", {0, 3});
    auto* blade = blades->GetComponent<RotatingBlade>();
    const Transform* razor = Part(blades, "Razor0")->transform();
    StepPhysics(10);
    blade->StopUse();
    EXPECT_FALSE(blade->IsUsed());
    StepPhysics(2);  // the last kinematic move lands
    const float stoppedAt = Mathf::EulerAngles(razor->rotation()).z;
    StepPhysics(20);
    EXPECT_NEAR(Mathf::EulerAngles(razor->rotation()).z, stoppedAt, 0.01f);
    // Without this the test would also pass for blades that never turned at all.
    EXPECT_GT(std::abs(Mathf::DeltaAngle(0.0f, stoppedAt)), 10.0f) << "it had turned";
    blade->OnLevelRestart();
    EXPECT_TRUE(blade->IsUsed()) << "in use, as the scene has it";
    // No step runs after the restart, so the razor has to be back at its starting angle at once.
    // DeltaAngle lets a reading just under 360 count as zero.
    EXPECT_NEAR(std::abs(Mathf::DeltaAngle(0.0f, Mathf::EulerAngles(razor->rotation()).z)), 0.0f,
                0.01f);
}

}  // namespace
