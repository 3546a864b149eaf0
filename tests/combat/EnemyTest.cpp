/*
 * Runs enemies made from the game's prefabs through arming, being hurt, dying and restarting. A
 * test usually spawns an enemy with its fields already changed, steps frames or waits game time,
 * and then reads the enemy's state or the deaths that the recording controller collected. The
 * split of limbs at death is also checked alone, as a plain function of its numbers. Tests that
 * spawn several enemies destroy each one before the next, so that no figure disturbs another.
 */
#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "CombatTest.h"
#include "combat/EnemyWeapon.h"
#include "combat/StickmanEnemy.h"
#include "combat/StickmanWeaponIK.h"
#include "combat/WorldHealthbar.h"
#include "game/ILevelRestartable.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/resources/Resources.h"
#include "stickman/StickmanAnimationController.h"
#include "stickman/StickmanPhysicsAnimation.h"
#include "stickman/StickmanPhysicsController.h"
#include "stickman/StickmanPhysicsLimb.h"

namespace {

// The game's enemy prefab on ground, armed as asked.
class EnemyTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        // A fixed seed makes the random draws the same on each run.
        Random::InitState(7);
        // The box is one unit thick and centred at -0.5, so its top is at y = 0.
        Box("Ground", {0.0f, -0.5f}, {40.0f, 1.0f}, 0.0f, Layer::Ground);
    }

    // `configure` runs on the enemy's fields before it is made.
    StickmanEnemy* Spawn(StickmanEnemyWeaponType weapon,
                         const std::function<void(StickmanEnemy*)>& configure = {}) {
        GameObject* prefab = Resources::Load("Combat/Enemy");
        EXPECT_NE(prefab, nullptr);
        // A copy made under an inactive parent is itself inactive in the scene, so its start-up
        // code has not run yet when the fields below are set.
        GameObject* parked = GameObject::Create("Parked");
        parked->SetActive(false);
        GameObject* copy = Instantiate(prefab, parked->transform());
        auto* enemy = copy->GetComponent<StickmanEnemy>();
        enemy->weaponType = weapon;
        if (configure) configure(enemy);
        // The copy has to leave the parked parent before that parent is destroyed, or it would be
        // destroyed along with it.
        copy->transform()->SetParent(nullptr, true);
        copy->SetActive(true);
        DestroyImmediate(parked);
        return enemy;
    }
    // Any weight of the shock state counts, so an enemy still blending into or out of the reel is
    // reported as reeling too.
    static bool Reeling(const StickmanEnemy* enemy) {
        Animator* animator = enemy->physicsAnimation->animationController->animator.get();
        return animator->IsInState("enemy_shock_0", 0) ||
               animator->GetStateWeight("enemy_shock_0", 0) > 0.0f;
    }
    // Counts the limbs that still have their joint. An empty limb reference is skipped, and a
    // joint that was removed no longer counts.
    static int Joints(const StickmanEnemy* enemy) {
        int n = 0;
        for (const Ref<StickmanPhysicsLimb>& limb :
             enemy->physicsAnimation->physicsController->physicsLimbs)
            if (limb && limb->hj) ++n;
        return n;
    }
};

TEST_F(EnemyTest, AnUnarmedEnemyReelsFromHalfItsHealthOnAnArmedOneDoesNot) {
    struct Row {
        StickmanEnemyWeaponType weapon;
        float share;  // of the maximum health left
        bool reels;
    };
    // Half is included: at 0.51 of the maximum nothing happens, at exactly 0.5 the enemy reels.
    // The pistol row is well below half and shows that a gun rules the reel out.
    const Row rows[] = {{StickmanEnemyWeaponType::None, 0.51f, false},
                        {StickmanEnemyWeaponType::None, 0.5f, true},
                        {StickmanEnemyWeaponType::None, 0.2f, true},
                        {StickmanEnemyWeaponType::Pistol, 0.2f, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(static_cast<int>(row.weapon)) + " " +
                     std::to_string(row.share));
        // Random animations are off, so the share of health is what decides between reeling and
        // not.
        StickmanEnemy* enemy =
            Spawn(row.weapon, [](StickmanEnemy* e) { e->showRandomAnimations = false; });
        // At full health the enemy must not reel, which proves that a later reel comes from the
        // lowered health.
        Step(5);
        EXPECT_FALSE(Reeling(enemy));
        // Health is set directly and no blow is dealt, so the reel must follow from the level of
        // health alone.
        enemy->setHealth(enemy->maxHealth * row.share);
        Step(10);
        EXPECT_EQ(Reeling(enemy), row.reels);
        EXPECT_EQ(enemy->alive(), true);
        DestroyImmediate(enemy->gameObject());
    }
}

TEST_F(EnemyTest, ASecondKillingBlowLowersHealthButDiesOnlyOnce) {
    StickmanEnemy* enemy = Spawn(StickmanEnemyWeaponType::None);
    Step();
    BulletDamageArgs bullet;
    bullet.damage = 200.0f;  // 500 of health each
    enemy->OnLimbBulletDamage(bullet, nullptr);
    EXPECT_FALSE(enemy->alive());
    // A fatal assertion is needed here, since the next line reads the first entry of the list.
    ASSERT_EQ(controller->deaths.size(), 1u);
    EXPECT_EQ(controller->deaths[0], enemy);
    const float afterFirst = enemy->health();
    enemy->OnLimbBulletDamage(bullet, nullptr);
    // Health is not held at zero: the second blow takes its full 500 from a value that was already
    // fatal.
    EXPECT_FLOAT_EQ(enemy->health(), afterFirst - 500.0f);
    EXPECT_EQ(controller->deaths.size(), 1u);
    EXPECT_FALSE(enemy->healthbar->aboveSpriteRenderer->enabled()) << "the bar is hidden";
}

TEST_F(EnemyTest, TheDeathSplitTakesNoLimbAtChanceZeroWhateverTheDraw) {
    struct Row {
        float chance;
        float percent;
        float draw;
        std::size_t loose;
    };
    // Limbs come off when the draw reaches 1 - chance: with a chance of 0.3 a draw of 0.69 takes
    // none and 0.7 takes some. The percentage is the share that stays on, so 0.7 of 14 limbs
    // leaves 4.2 to lose, counted as 4. At chance zero the threshold would be 1, which a draw of 1
    // reaches, so that case must be ruled out separately.
    const Row rows[] = {
        {0.0f, 0.7f, 1.0f, 0},  // the draw can be exactly 1
        {0.0f, 0.0f, 1.0f, 0},  {0.3f, 0.7f, 0.69f, 0}, {0.3f, 0.7f, 0.7f, 4},
        {1.0f, 0.0f, 0.0f, 14}, {1.0f, 1.0f, 0.5f, 0},  {1.0f, 0.5f, 0.5f, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.chance) + " " + std::to_string(row.percent) + " " +
                     std::to_string(row.draw));
        const std::vector<int> loose =
            StickmanEnemy::LimbsToSplit(row.chance, row.percent, 14, row.draw);
        EXPECT_EQ(loose.size(), row.loose);
        // A set drops duplicates, so equal sizes mean that no limb is picked twice.
        EXPECT_EQ(std::set<int>(loose.begin(), loose.end()).size(), loose.size());
        for (int index : loose) EXPECT_TRUE(index >= 0 && index < 14);
    }
}

TEST_F(EnemyTest, ADeadEnemyComesApartFadesAndIsRemoved) {
    // With chance 1 and nothing kept, every limb comes loose whatever is drawn. The delay and the
    // fade add up to one second.
    StickmanEnemy* enemy = Spawn(StickmanEnemyWeaponType::None, [](StickmanEnemy* e) {
        e->chanceToSplitLimbs = 1.0f;
        e->splitLimbsPercent = 0.0f;
        e->limbsDissapearDelay = 0.5f;
        e->limbsDissapearTime = 0.5f;
    });
    // The enemy removes itself later, so its raw pointer must not be used after that. The
    // reference turns false when the object is gone.
    const Ref<GameObject> root(enemy->gameObject());
    Step();
    EXPECT_EQ(Joints(enemy), 13) << "every limb but the hips hangs on a joint";
    enemy->setHealth(0.0f);
    Step();
    EXPECT_EQ(Joints(enemy), 0);
    // About 0.92 s after death the fade is still running. The further 0.3 s below takes it past
    // the full second.
    Wait(0.9f);
    EXPECT_TRUE(root);
    Wait(0.3f);
    EXPECT_FALSE(root) << "gone after the fade";
}

TEST_F(EnemyTest, GunsWaitForTheJumpAgainAfterASoftRestart) {
    StickmanEnemy* enemy = Spawn(StickmanEnemyWeaponType::Pistol);
    ASSERT_TRUE(enemy->enemyWeapon);
    EXPECT_FALSE(enemy->playerJumped());
    // The start of gameplay is what the enemy takes as the player's jump.
    GameEvents::TriggerEvent(GameEvent::on_start_gameplay);
    EXPECT_TRUE(enemy->playerJumped());
    // The level controller restarts every restartable object it finds.
    for (ILevelRestartable* restartable : FindObjectsOfType<ILevelRestartable>())
        restartable->OnLevelRestart();
    EXPECT_FALSE(enemy->playerJumped());
    // Two seconds give the gun ample time to try a shot. A try would show as a cooldown, because
    // even a shot that does not leave costs one.
    Wait(2.0f);
    EXPECT_EQ(enemy->enemyWeapon->weaponState(), WeaponState::ready_to_shot)
        << "no attempt, so no cooldown, before the next jump";
}

TEST_F(EnemyTest, AnEnemyWhoseGunHasNoUnitIsUnarmedAndSaysSo) {
    // The capture has to exist before the enemy is spawned, as the message is logged while the
    // enemy is being made.
    LogCapture log;
    StickmanEnemy* enemy = Spawn(StickmanEnemyWeaponType::Rifle, [](StickmanEnemy* e) {
        std::vector<WeaponUnit>& units = e->stickmanWeaponIK->weaponUnits;
        // The unit is removed from the spawned copy before it wakes, so the search for the rifle's
        // unit finds none.
        units.erase(std::remove_if(units.begin(), units.end(),
                                   [](const WeaponUnit& u) { return u.weaponName == "Rifle"; }),
                    units.end());
    });
    EXPECT_TRUE(log.Contains("has no weapon unit \"Rifle\"; the figure stays unarmed"));
    EXPECT_FALSE(enemy->enemyWeapon);
    EXPECT_EQ(enemy->weaponType, StickmanEnemyWeaponType::None);
    EXPECT_FALSE(enemy->stickmanWeaponIK->doUpdateIK);
    // -1 stands for no unit chosen, so it must not be used as an index into the units.
    EXPECT_EQ(enemy->stickmanWeaponIK->weaponPrefabID, -1);
    GameEvents::TriggerEvent(GameEvent::on_start_gameplay);
    Step(30);  // an unarmed enemy just stands
    EXPECT_TRUE(enemy->alive());
}

TEST_F(EnemyTest, EachGunIsMountedFromItsUnitWithItsGripPose) {
    for (auto weapon : {StickmanEnemyWeaponType::Pistol, StickmanEnemyWeaponType::Shotgun,
                        StickmanEnemyWeaponType::Rifle}) {
        StickmanEnemy* enemy = Spawn(weapon);
        // This must stop the test on failure: an enemy left unarmed has -1 as its unit index,
        // which the cast below would turn into a huge one.
        ASSERT_TRUE(enemy->enemyWeapon);
        StickmanWeaponIK* ik = enemy->stickmanWeaponIK.get();
        const WeaponUnit& unit = ik->weaponUnits[static_cast<std::size_t>(ik->weaponPrefabID)];
        // The name of the enum value is the key that ties the three together: the unit and the
        // grip pose both carry it.
        EXPECT_EQ(unit.weaponName,
                  EnumNames<StickmanEnemyWeaponType>::names[static_cast<int>(weapon)]);
        EXPECT_EQ(ik->poses[static_cast<std::size_t>(ik->currentEditorPoseID)].poseName,
                  unit.weaponName);
        EXPECT_EQ(enemy->enemyWeapon->weaponIK.get(), ik);
        EXPECT_EQ(enemy->enemyWeapon->weaponState(), WeaponState::ready_to_shot);
        DestroyImmediate(enemy->gameObject());
    }
}

TEST_F(EnemyTest, TheArmedPrefabsCarryTheirGuns) {
    struct Row {
        const char* prefab;
        StickmanEnemyWeaponType weapon;
    };
    for (const Row& row : {Row{"Combat/EnemyPistol", StickmanEnemyWeaponType::Pistol},
                           Row{"Combat/EnemyShotgun", StickmanEnemyWeaponType::Shotgun},
                           Row{"Combat/EnemyRifle", StickmanEnemyWeaponType::Rifle}}) {
        SCOPED_TRACE(row.prefab);
        GameObject* prefab = Resources::Load(row.prefab);
        ASSERT_NE(prefab, nullptr);
        // The prefab is instantiated directly, without setting a weapon, so the type and the gun
        // found here come from the prefab itself.
        auto* enemy = Instantiate(prefab)->GetComponent<StickmanEnemy>();
        EXPECT_EQ(enemy->weaponType, row.weapon);
        EXPECT_TRUE(enemy->enemyWeapon);
        EXPECT_TRUE(enemy->physicsAnimation->useWeaponIK);
        DestroyImmediate(enemy->gameObject());
    }
}

}  // namespace
