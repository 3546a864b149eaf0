/*
 * Exercises ExplosiveBarrel::Detonate without gravity: how damage thins with distance, what
 * shields a target, how one barrel sets off others and how a figure of many limbs is counted. The
 * tests place barrels, walls and limbs, step physics once, detonate, and read the results straight
 * away. A DamagingLimb keeps the records the blast hands it, and DamageOf turns them back into a
 * number. A barrel that went off can still be read until the next Step, which removes it.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "DamagingLimb.h"
#include "LevelTest.h"
#include "level/ExplosiveBarrel.h"
#include "platform/physics/Physics.h"
#include "stickman/ExplosionDamageArgs.h"
#include "stickman/StickmanPhysicsController.h"

namespace {

class ExplosiveBarrelTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // Without gravity the bodies stay where they are placed, so distances are exact and a
        // velocity found after the blast comes from the blast alone.
        Physics::setGravity(glm::vec3(0.0f));
    }
    ExplosiveBarrel* Barrel(glm::vec2 at, const std::string& name = "Barrel") {
        GameObject* go = Box(name, at, {0.6f, 0.8f}, 1, Layer::Default);
        auto* barrel = go->AddComponent<ExplosiveBarrel>();
        barrel->explosionRadius = 4.0f;
        barrel->explosionForce = 10.0f;
        barrel->explosionMask = LayerMask::Of({Layer::Default, Layer::PlayerLimb});
        barrel->explosionBlockMask = LayerMask::Of({Layer::Ground});
        return barrel;
    }
    // A limb of `figure` (null: of no figure) at `at`.
    DamagingLimb* Limb(glm::vec2 at, StickmanPhysicsController* figure = nullptr) {
        GameObject* go = Box("Limb", at, {0.1f, 0.1f}, 1, Layer::PlayerLimb);
        auto* limb = go->AddComponent<DamagingLimb>();
        limb->physicsController = figure;
        return limb;
    }
    // The figure stays inactive and has no body of its own. It only gives several limbs one
    // controller to share, which is what makes them count as one figure.
    StickmanPhysicsController* Figure() {
        GameObject* go = GameObject::Create("Figure");
        go->SetActive(false);
        return go->AddComponent<StickmanPhysicsController>();
    }
    static float DamageOf(const DamagingLimb* limb) {
        // NAN compares unequal to everything, so a limb with no record, with two records or with a
        // record of another kind fails whichever damage a test expects.
        if (limb->received.size() != 1) return NAN;
        const ExplosionDamageArgs* blast = limb->received[0].As<ExplosionDamageArgs>();
        return blast ? blast->damage : NAN;
    }
};

TEST_F(ExplosiveBarrelTest, DamageFallsOffLinearlyToNothingAtTheRadius) {
    ExplosiveBarrel* barrel = Barrel({0, 0});
    struct Case {
        float distance;
        float damage;
    };
    // With force 10 and radius 4 the damage is 5 * (1 - distance / 4): 3.75 at 1, 2.5 at 2 and 0
    // at 4. At 6 the formula would give -2.5, so the result has to stop at zero.
    for (const Case& c : {Case{0, 5}, Case{1, 3.75f}, Case{2, 2.5f}, Case{4, 0}, Case{6, 0}})
        EXPECT_FLOAT_EQ(barrel->DamageAt(c.distance), c.damage) << c.distance;

    DamagingLimb* near = Limb({1, 0});
    DamagingLimb* far = Limb({0, -3});
    StepPhysics(1);
    barrel->Detonate();
    EXPECT_FLOAT_EQ(DamageOf(near), 3.75f);
    EXPECT_FLOAT_EQ(DamageOf(far), 5.0f * 0.25f);
    ASSERT_EQ(near->received.size(), 1u);
    const ExplosionDamageArgs* blast = near->received[0].As<ExplosionDamageArgs>();
    EXPECT_FLOAT_EQ(blast->mainDamage, 5.0f);
    EXPECT_FLOAT_EQ(blast->distance, 1.0f);
    EXPECT_GT(near->GetComponent<Rigidbody>()->velocity().x, 0.0f) << "pushed away from the barrel";
}

TEST_F(ExplosiveBarrelTest, AWallAnywhereAlongTheRadiusShields) {
    struct Case {
        float wallX;  // the target stands at x = 2
        bool shielded;
    };
    // The wall at 3 stands behind the target and still shields it, because it is within the radius
    // of 4. Only the wall at 6, out of the blast's reach, leaves the target exposed.
    for (const Case& c : {Case{1.0f, true}, Case{3.0f, true}, Case{6.0f, false}}) {
        SCOPED_TRACE(c.wallX);
        ExplosiveBarrel* barrel = Barrel({0, 0});
        GameObject* wall = Box("Wall", {c.wallX, 0}, {0.2f, 2}, 0, Layer::Ground);
        DamagingLimb* target = Limb({2, 0});
        StepPhysics(1);
        barrel->Detonate();
        EXPECT_EQ(target->received.empty(), c.shielded);
        Rigidbody* rb = target->GetComponent<Rigidbody>();
        EXPECT_EQ(glm::length(rb->velocity()) == 0.0f, c.shielded);
        Step(1);  // the barrel is gone at the end of the frame
        DestroyImmediate(wall);
        DestroyImmediate(target->gameObject());
    }
}

TEST_F(ExplosiveBarrelTest, NearBarrelsGoOffInTheSameCallEvenWhenShielded) {
    ExplosiveBarrel* first = Barrel({0, 0}, "First");
    ExplosiveBarrel* shieldedNear = Barrel({0, 2}, "Near");
    Box("Wall", {0, 1}, {2, 0.2f}, 0, Layer::Ground);
    // 3.5 from "First" is inside the blast radius of 4, yet this barrel must not go off: setting
    // off a barrel takes a shorter distance than hurting a limb. The other two barrels are over 4
    // away from it.
    ExplosiveBarrel* beyondChain = Barrel({3.5f, 0}, "BeyondChain");
    ExplosiveBarrel* third = Barrel({0, 4.5f}, "ChainOfTheNear");  // 2.5 from "Near" only
    StepPhysics(1);
    // The references are taken before the blast because the raw pointer to a removed barrel must
    // not be used after the Step below, while a Ref then tests false.
    const Ref<ExplosiveBarrel> firstRef(first);
    const Ref<ExplosiveBarrel> beyondRef(beyondChain);
    first->Detonate();
    EXPECT_TRUE(first->detonated);
    EXPECT_TRUE(shieldedNear->detonated);
    EXPECT_TRUE(third->detonated) << "the chain goes on from barrel to barrel";
    EXPECT_FALSE(beyondChain->detonated);
    Step(1);
    EXPECT_FALSE(firstRef) << "a barrel that goes off is gone";
    EXPECT_TRUE(beyondRef);
}

TEST_F(ExplosiveBarrelTest, TheBarrelsOwnColliderNeitherBlocksNorTakesTheBlast) {
    ExplosiveBarrel* barrel = Barrel({0, 0});
    // Its own layer shields, so a ray that met its own collider would stop at once.
    barrel->explosionBlockMask = LayerMask::Of({Layer::Default, Layer::Ground});
    DamagingLimb* centred = Limb({0, 0});  // no direction to test at all
    DamagingLimb* aside = Limb({2, 0});
    // Both bodies share one centre, so the physics step would push them apart and the distance
    // would no longer be 0.
    Physics::IgnoreCollision(*barrel->GetComponent<Collider>(), *centred->GetComponent<Collider>());
    StepPhysics(1);
    barrel->Detonate();
    EXPECT_FLOAT_EQ(DamageOf(centred), 5.0f);
    EXPECT_FLOAT_EQ(DamageOf(aside), 2.5f);
    const glm::vec3 own = barrel->GetComponent<Rigidbody>()->velocity();
    EXPECT_EQ(own, glm::vec3(0.0f));
    // Normalising the zero offset between the two centres would give NaN, which would then spread
    // into the velocity.
    EXPECT_TRUE(std::isfinite(centred->GetComponent<Rigidbody>()->velocity().x));
}

TEST_F(ExplosiveBarrelTest, AFigureIsHurtOncePerBlastByItsNearestLimb) {
    ExplosiveBarrel* barrel = Barrel({0, 0});
    StickmanPhysicsController* figure = Figure();
    std::vector<DamagingLimb*> limbs;
    // The limbs run from x = 1 to 2.95, all within the radius. The first is nearest at sqrt(1.25),
    // about 1.118, for a damage of about 3.6.
    for (int i = 0; i < 14; ++i) limbs.push_back(Limb({1.0f + 0.15f * i, 0.5f}, figure));
    StickmanPhysicsController* other = Figure();
    DamagingLimb* otherLimb = Limb({-2, 0}, other);
    DamagingLimb* otherLimb2 = Limb({-3, 0}, other);
    StepPhysics(1);
    barrel->Detonate();

    int records = 0;
    for (DamagingLimb* limb : limbs) records += static_cast<int>(limb->received.size());
    EXPECT_EQ(records, 1);
    EXPECT_NEAR(DamageOf(limbs[0]), barrel->DamageAt(glm::length(glm::vec2(1.0f, 0.5f))), 1e-5f);
    EXPECT_FLOAT_EQ(DamageOf(otherLimb), 2.5f) << "each figure gets its own hit";
    EXPECT_TRUE(otherLimb2->received.empty());
    for (DamagingLimb* limb : limbs)
        EXPECT_GT(limb->GetComponent<Rigidbody>()->velocity().x, 0.0f) << "every limb is pushed";
}

}  // namespace
