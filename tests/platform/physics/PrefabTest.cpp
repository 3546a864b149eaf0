/*
 * Loads a jointed arm from JSON, checks the fields that arrive on the components, and then runs it
 * to see the hinge work. A test writes the text into a temporary assets folder, asks Resources for
 * it by a path without folder prefix or extension, and steps an instance of the result. A second
 * test spoils one field at a time and expects a null prefab with a message that tells where the
 * mistake is.
 */
#include <string>

#include <gtest/gtest.h>

#include "PhysicsTest.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/resources/Assets.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Layers.h"

namespace {

// An upper arm held in place and a forearm hinged to it, with a spring, limits and a break
// force, as a stick figure's limbs are written.
const char* kArm = R"({
  "name": "Arm", "layer": "PlayerLimb",
  "transform": {"position": [0, 5]},
  "components": [
    {"type": "Rigidbody", "mass": 1.5, "isKinematic": true},
    {"type": "CapsuleCollider", "radius": 0.08, "height": 0.6}
  ],
  "children": [{
    "name": "Forearm", "layer": "PlayerLimb",
    "transform": {"position": [0, -0.6]},
    "components": [
      {"type": "HingeJoint", "connectedBody": "@Arm", "anchor": [0, 0.3],
       "useSpring": true, "spring": {"spring": 800, "damper": 4, "targetPosition": 40},
       "useLimits": true, "limits": {"min": -10, "max": 30}, "breakForce": 250},
      {"type": "Rigidbody", "mass": 0.2, "maxAngularVelocity": 10, "angularDrag": 0.5},
      {"type": "CapsuleCollider", "radius": 0.06, "height": 0.6,
       "material": {"friction": 0.3, "bounciness": 0.1}}
    ]
  }]
})";

class PrefabTest : public PhysicsTest {
protected:
    // The base goes first because it starts the engine and registers the physics components that
    // the JSON names. The root must be set before a test loads anything, since resource paths are
    // looked up beneath it.
    void SetUp() override {
        PhysicsTest::SetUp();
        Assets::setRoot(assets.path());
    }
    TempFolder assets;
};

TEST_F(PrefabTest, HingedLimbsLoadWithTheirSpringLimitsAndBreakForce) {
    // Load("Limbs/Arm") finds this file: "resources/" in front and ".json" behind are added by the
    // loader.
    assets.Write("resources/Limbs/Arm.json", kArm);
    GameObject* prefab = Resources::Load("Limbs/Arm");
    ASSERT_NE(prefab, nullptr);
    GameObject* arm = Instantiate(prefab);
    GameObject* forearm = arm->transform()->Find("Forearm")->gameObject();
    auto* hinge = forearm->GetComponent<HingeJoint>();
    ASSERT_NE(hinge, nullptr);
    // The JSON says "@Arm". In an instance that has to mean the instance's own arm, or the copied
    // forearm would hang from the prefab's body.
    EXPECT_EQ(hinge->connectedBody(), arm->GetComponent<Rigidbody>()) << "points into the copy";
    EXPECT_TRUE(hinge->useSpring());
    EXPECT_FLOAT_EQ(hinge->spring().spring, 800.0f);
    EXPECT_FLOAT_EQ(hinge->spring().damper, 4.0f);
    EXPECT_FLOAT_EQ(hinge->spring().targetPosition, 40.0f);
    EXPECT_TRUE(hinge->useLimits());
    EXPECT_FLOAT_EQ(hinge->limits().max, 30.0f);
    EXPECT_FLOAT_EQ(hinge->breakForce(), 250.0f);
    EXPECT_EQ(hinge->breakTorque(), Physics::kInfinity) << "unset fields keep their defaults";
    auto* rb = forearm->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(rb->maxAngularVelocity(), 10.0f);
    EXPECT_NEAR(rb->mass(), 0.2f, 1e-6f);
    auto* capsule = forearm->GetComponent<CapsuleCollider>();
    EXPECT_FLOAT_EQ(capsule->material().bounciness, 0.1f);
    EXPECT_EQ(capsule->attachedRigidbody(), rb) << "the forearm's own body, not the arm's";
    EXPECT_EQ(forearm->layer(), static_cast<int>(Layer::PlayerLimb));

    // The joint was made although it woke before its object's Rigidbody, and it works: the
    // spring wants 40° but the limit stops it at 30°.
    EXPECT_TRUE(hinge->connected());
    // Two seconds let the spring swing the forearm and settle against the limit.
    StepPhysics(100);
    EXPECT_NEAR(hinge->angle(), 30.0f, 1.0f);
    // The arm is kinematic, so the hinge stays at 4.4 + 0.3 = 4.7. The forearm's centre hangs 0.3
    // from it, and at 30° (0.5236 rad) that is 4.7 - 0.26 = 4.44. Hanging straight would give 4.40
    // and the spring's 40° would give 4.47, both outside the tolerance.
    EXPECT_NEAR(forearm->transform()->position().y, 5.0f - 0.3f - 0.3f * std::cos(0.5236f), 0.02f);
    EXPECT_TRUE(hinge->connected()) << "well under its break force";
}

TEST_F(PrefabTest, BrokenJointFieldsNameTheFileAndField) {
    // One edit of the arm's text: `from` is replaced by `to`, and the error must contain
    // `mentions`.
    struct Case {
        std::string from, to, mentions;
    };
    // In order: a word where a number belongs, an unknown key beside a good one, a reference to an
    // object that does not exist, and a list where a number belongs.
    const Case cases[] = {
        {R"("spring": 800)", R"("spring": "stiff")", "spring"},
        {R"("breakForce": 250)", R"("breakForce": 250, "breakForse": 1)", "breakForse"},
        {R"("@Arm")", R"("@Arm/Nowhere")", "connectedBody"},
        {R"("mass": 0.2)", R"("mass": [0.2])", "mass"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mentions);
        // Starts from the good text again, so a case holds its own mistake and none from the cases
        // before.
        std::string text = kArm;
        std::size_t at = text.find(c.from);
        // Guards the edit: if the arm's text changes and a case no longer matches, replace would
        // throw on npos instead of saying which case is stale.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        std::string path = "Limbs/Broken" + std::to_string(n++);
        assets.Write("resources/" + path + ".json", text);
        std::string error;
        EXPECT_EQ(Resources::LoadPrefab(path, &error), nullptr);
        EXPECT_NE(error.find(path + ".json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

}  // namespace
