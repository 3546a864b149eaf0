#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StickmanFixture.h"
#include "stickman/ActiveRagdoll.h"
#include "stickman/StickmanAnimationLimb.h"

namespace {

// The upright assists turn a body by where its own points are, so the same body turns the
// same way wherever in the level it is.
class UprightAssistTest : public StickmanTest {
protected:
    // The spin of each body after a short fall, radians per second.
    static std::vector<float> Spins(const std::vector<Rigidbody*>& bodies) {
        std::vector<float> spins;
        for (Rigidbody* body : bodies) spins.push_back(body->angularVelocity().z);
        return spins;
    }

    static const glm::vec2 kPlaces[];
};

// The origin, high above it, and far off to one side and below.
const glm::vec2 UprightAssistTest::kPlaces[] = {{0.0f, 0.0f}, {0.0f, 10.0f}, {60.0f, -25.0f}};

TEST_F(UprightAssistTest, APropSpinsTheSameWhereverItStands) {
    std::vector<std::vector<Rigidbody*>> props;
    for (glm::vec2 place : kPlaces) {
        GameObject* go = GameObject::Create("Prop");
        go->transform()->setPosition(glm::vec3(place, 0.0f));
        go->transform()->setRotation(Mathf::EulerZ(20.0f));
        Rigidbody* body = go->AddComponent<Rigidbody>();
        go->AddComponent<BoxCollider>()->setSize({0.3f, 2.0f, 1.0f});
        go->AddComponent<ActiveRagdoll>();
        props.push_back({body});
    }
    RunPhysicsFor(0.3f);
    std::vector<float> atOrigin = Spins(props[0]);
    EXPECT_GT(std::fabs(atOrigin[0]), 0.5f) << "the assist turns the prop";
    EXPECT_LT(std::fabs(atOrigin[0]), 40.0f) << "well below the prop's spin limit";
    for (std::size_t i = 1; i < props.size(); ++i) {
        SCOPED_TRACE("at (" + std::to_string(kPlaces[i].x) + ", " + std::to_string(kPlaces[i].y) +
                     ")");
        EXPECT_NEAR(Spins(props[i])[0], atOrigin[0], 1e-3f);
    }
}

TEST_F(UprightAssistTest, AFigureWithTheAssistOnSpinsTheSameWhereverItFlies) {
    // One figure with the assist at each place, and one without it far from them all.
    std::vector<Figure> spawned;
    for (glm::vec2 place : kPlaces) spawned.push_back(SpawnFigure(place));
    spawned.push_back(SpawnFigure({-60.0f, 30.0f}));
    StepPhysics(2);
    std::vector<std::vector<Rigidbody*>> figures;
    for (std::size_t i = 0; i < spawned.size(); ++i) {
        Figure& f = spawned[i];
        f.physicsAnimation->useDynamicJointsFrequency = false;
        f.physicsAnimation->RunJump({0, 1}, 0);
        StickmanPhysicsController& c = *f.physics;
        c.doSystem = i < std::size(kPlaces);
        c.force = 20.0f;
        c.upwardForce = 0.5f;
        c.offset = 0.2f;
        c.followLimbs.clear();
        std::vector<Rigidbody*> bodies;
        for (const Ref<StickmanPhysicsLimb>& limb : c.physicsLimbs) {
            c.followLimbs.push_back(AnimationLimb(f, limb->GetLimbName())->transform());
            bodies.push_back(limb->rb.get());
        }
        figures.push_back(bodies);
    }
    RunPhysicsFor(0.3f);
    std::vector<float> atOrigin = Spins(figures[0]);
    std::vector<float> unassisted = Spins(figures.back());
    float biggestEffect = 0;
    for (std::size_t limb = 0; limb < atOrigin.size(); ++limb)
        biggestEffect = std::max(biggestEffect, std::fabs(atOrigin[limb] - unassisted[limb]));
    EXPECT_GT(biggestEffect, 0.5f) << "the assist turns the limbs";
    for (std::size_t i = 1; i < std::size(kPlaces); ++i) {
        SCOPED_TRACE("at (" + std::to_string(kPlaces[i].x) + ", " + std::to_string(kPlaces[i].y) +
                     ")");
        std::vector<float> spins = Spins(figures[i]);
        for (std::size_t limb = 0; limb < spins.size(); ++limb)
            EXPECT_NEAR(spins[limb], atOrigin[limb], 0.05f)
                << spawned[i].physics->physicsLimbs[limb]->GetLimbName();
    }
}

}  // namespace
