/*
 * Fires weapons through ShootInput and checks what each shot changes: the weapon's state, the ammo
 * count, the bullets a target recorded, a body's velocity and the trail line. Checks of state and
 * ammo use a bare WeaponBase, while those that need a ray or a trail build a PlayerWeapon with the
 * Gun helper. Targets are put in place and physics is stepped before the shot. Game time is then
 * moved on with Wait or Step, so that cooldowns and trails run out at chosen moments.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "CombatTest.h"
#include "combat/LimitedAmmoSupplyModule.h"
#include "combat/PlayerWeapon.h"
#include "combat/WeaponBase.h"
#include "platform/physics/Physics.h"

namespace {

class WeaponTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        // Without gravity a target stays on the line of fire through the physics steps, and its
        // velocity changes by the shot alone.
        Physics::setGravity(glm::vec3(0.0f));
    }
    // A gun at the origin firing along +x, with its trail line.
    PlayerWeapon* Gun(float range = 10.0f) {
        GameObject* go = GameObject::Create("Gun");
        auto* gun = go->AddComponent<PlayerWeapon>();
        GameObject* muzzle = GameObject::Create("Muzzle");
        muzzle->transform()->SetParent(go->transform(), false);
        GameObject* trail = GameObject::Create("Trail");
        trail->transform()->SetParent(go->transform(), false);
        // The trail starts switched off, so finding it active later proves that a shot turned it
        // on.
        trail->SetActive(false);
        gun->shootPoint = muzzle->transform();
        gun->bulletLine = trail->AddComponent<LineRenderer>();
        gun->maxShootRadius = range;
        // Default is in the mask on purpose: the trigger volume of a later test sits on that
        // layer, so it is not the mask that lets the bullet through.
        gun->shootLayerMask = LayerMask::Of({Layer::Default, Layer::EnemyLimb});
        return gun;
    }
};

TEST_F(WeaponTest, AShotStartsACooldownOfTheFireRateInGameTime) {
    WeaponBase* gun = GameObject::Create("Gun")->AddComponent<WeaponBase>();
    gun->fireRate = 0.5f;
    struct Row {
        float wait;  // before this attempt
        bool fires;
        WeaponState after;
    };
    // With a fire rate of 0.5 the attempts fall at 0, 0.25, 0.45, 0.55 and 1.15 s. Those at 0.25
    // and 0.45 are refused, and the one at 0.55 fires because a refused attempt does not restart
    // the cooldown.
    const Row rows[] = {
        {0.0f, true, WeaponState::cooldown},  {0.25f, false, WeaponState::cooldown},
        {0.2f, false, WeaponState::cooldown}, {0.1f, true, WeaponState::cooldown},
        {0.6f, true, WeaponState::cooldown},
    };
    float now = 0.0f;
    for (const Row& row : rows) {
        if (row.wait > 0.0f) Wait(row.wait);
        now += row.wait;
        SCOPED_TRACE(now);
        EXPECT_EQ(gun->ShootInput(), row.fires);
        EXPECT_EQ(gun->weaponState(), row.after);
    }
    // No attempt is made after this wait, so the state has to come out ready from the elapsed time
    // alone.
    Wait(0.6f);
    EXPECT_EQ(gun->weaponState(), WeaponState::ready_to_shot) << "read after the cooldown ran out";
}

TEST_F(WeaponTest, AnEmptyMagazineIsReloadedThenReadiedThenFired) {
    WeaponBase* gun = GameObject::Create("Gun")->AddComponent<WeaponBase>();
    auto module = std::make_unique<LimitedAmmoSupplyModule>(3, 0);
    // The gun takes ownership in the move below; this plain pointer is kept to read the count and
    // is valid only as long as the gun keeps the module.
    LimitedAmmoSupplyModule* ammo = module.get();
    gun->setAmmoSupplyModule(std::move(module));

    // The attempt that finds the magazine empty is spent on the reload: it returns false although
    // three rounds are there afterwards. No game time passes between the three attempts.
    EXPECT_FALSE(gun->ShootInput());
    EXPECT_EQ(gun->weaponState(), WeaponState::reloading);
    EXPECT_EQ(ammo->GetCurrentAmmoCount(), 3);
    EXPECT_FALSE(gun->ShootInput()) << "readying takes an attempt of its own";
    EXPECT_EQ(gun->weaponState(), WeaponState::ready_to_shot);
    EXPECT_TRUE(gun->ShootInput());
    EXPECT_EQ(ammo->GetCurrentAmmoCount(), 2);
}

TEST_F(WeaponTest, TheDefaultMagazineNeverRunsDryAndABrokenGunNeverFires) {
    WeaponBase* gun = GameObject::Create("Gun")->AddComponent<WeaponBase>();
    EXPECT_TRUE(gun->ammoSupplyModule().HasAmmo());
    EXPECT_EQ(gun->ammoSupplyModule().GetMaxAmmoCount(), 2147483647);
    gun->OnJointBreak(1000.0f);
    // The waits and repeated attempts show that the broken state neither wears off with time nor
    // is cleared by trying again.
    for (int i = 0; i < 3; ++i) {
        Wait(1.0f);
        EXPECT_FALSE(gun->ShootInput());
        EXPECT_EQ(gun->weaponState(), WeaponState::broken);
    }
}

TEST_F(WeaponTest, OnlyBodiesBelowTheSpeedLimitArePushedButAllAreHurt) {
    struct Row {
        float speed;  // across the shot, so the push shows on its own axis
        bool pushed;
    };
    // The rows at 14.9 and 15.1 close in on the limit from both sides. Each row builds its own gun
    // and target, so no cooldown or leftover velocity reaches the next.
    for (const Row& row :
         {Row{0.0f, true}, Row{14.9f, true}, Row{15.1f, false}, Row{30.0f, false}}) {
        SCOPED_TRACE(row.speed);
        PlayerWeapon* gun = Gun();
        BulletTarget* target = Target("Target", {3.0f, 0.0f}, {0.4f, 0.4f});
        Rigidbody* body = target->GetComponent<Rigidbody>();
        StepPhysics();
        // Set after the physics step, not before it, or the target would already be drifting off
        // the line of fire when the shot is taken.
        body->setVelocity(glm::vec3(0.0f, row.speed, 0.0f));
        EXPECT_TRUE(gun->ShootInput());
        StepPhysics();
        // The body has no speed along x before the shot, so anything above 1 there is the push.
        // Comparing with row.pushed also fails a fast body that does get pushed.
        EXPECT_EQ(body->velocity().x > 1.0f, row.pushed) << body->velocity().x;
        ASSERT_EQ(target->bullets.size(), 1u);
        EXPECT_FLOAT_EQ(target->bullets[0].damage, gun->shotForce);
        EXPECT_EQ(target->bullets[0].bulletDirection, glm::vec3(1, 0, 0));
        DestroyImmediate(gun->gameObject());
        DestroyImmediate(target->gameObject());
    }
}

TEST_F(WeaponTest, BulletsPassThroughTriggerVolumes) {
    PlayerWeapon* gun = Gun();
    Box("Run zone", {1.5f, 0.0f}, {1.0f, 4.0f}, 0.0f, Layer::Default, true);
    BulletTarget* target = Target("Target", {4.0f, 0.0f}, {0.4f, 0.4f});
    StepPhysics();
    gun->ShootInput();
    EXPECT_EQ(target->bullets.size(), 1u);
}

TEST_F(WeaponTest, TheMuzzleCheckHurtsWhatTheRayMissedButNeverTheRaysTargetTwice) {
    PlayerWeapon* gun = Gun();
    // Its near face is inside the muzzle's reach: the ray and the muzzle check both find it.
    BulletTarget* touching = Target("Touching", {0.25f, 0.0f}, {0.3f, 0.3f}, Layer::EnemyLimb);
    StepPhysics();
    gun->ShootInput();
    EXPECT_EQ(touching->bullets.size(), 1u);

    DestroyImmediate(touching->gameObject());
    // A ray that starts inside a body does not hit it; only the muzzle check does.
    BulletTarget* around = Target("Around", {0.0f, 0.0f}, {0.5f, 0.5f}, Layer::EnemyLimb);
    // One shot must reach both bodies by different ways: the muzzle check finds Around, and the
    // ray that starts inside it goes on to Behind.
    BulletTarget* behind = Target("Behind", {3.0f, 0.0f}, {0.4f, 0.4f});
    StepPhysics();
    // Lets the cooldown of the first shot run out before the same gun fires again.
    Wait(1.0f);
    gun->ShootInput();
    EXPECT_EQ(around->bullets.size(), 1u);
    EXPECT_EQ(behind->bullets.size(), 1u);
}

TEST_F(WeaponTest, ATrailWithNothingToShowEndsAtOnceAndTheNextShotDrawsOne) {
    struct Row {
        float range;
        float trailTime;
        bool paused;  // the shot's frames have no game time
    };
    // The rows leave the trail without length, without duration, and without length while game
    // time stands still.
    for (const Row& row :
         {Row{0.0f, 0.5f, false}, Row{10.0f, 0.0f, false}, Row{0.0f, 0.5f, true}}) {
        SCOPED_TRACE(row.range);
        SCOPED_TRACE(row.paused);
        PlayerWeapon* gun = Gun(row.range);
        gun->shotTrailTime = row.trailTime;
        if (row.paused) Time::setTimeScale(0.0f);
        EXPECT_TRUE(gun->ShootInput());
        Step(3);
        // The time scale is global: left at zero, it would keep the cooldown below from running
        // out.
        Time::setTimeScale(1.0f);
        Step(3);
        EXPECT_EQ(gun->bullletLineCoroutine, 0u);
        EXPECT_FALSE(gun->bulletLine->gameObject()->activeSelf());

        // The same gun is used again, since a handle left over from the empty trail would only
        // show on its next shot.
        gun->maxShootRadius = 10.0f;
        gun->shotTrailTime = 0.5f;
        Wait(1.0f);
        EXPECT_TRUE(gun->ShootInput());
        EXPECT_NE(gun->bullletLineCoroutine, 0u) << "the empty trail left no stale handle behind";
        EXPECT_TRUE(gun->bulletLine->gameObject()->activeSelf());
        EXPECT_EQ(gun->bulletLine->GetPosition(1), glm::vec3(10.0f, 0.0f, 0.0f));
        Step(200);
        EXPECT_EQ(gun->bullletLineCoroutine, 0u) << "2.5 s of trail, then it is gone";
        EXPECT_FALSE(gun->bulletLine->gameObject()->activeSelf());
        DestroyImmediate(gun->gameObject());
    }
}

}  // namespace
