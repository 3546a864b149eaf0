/*
 * Checks the player's weapon mode: when it may start, how the aim turns and settles, how the arm
 * follows it, and what the ragdoll gets back when it ends. The figure consists of an animated
 * skeleton and a ragdoll, with a gun for each. During the mode a frame first runs the engine and
 * then updates the weapon, which is the order the arm's solver depends on. Much of the suite turns
 * on two clocks: the aim and the length of the mode go by real time, the speed given back goes by
 * game time.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "CombatTest.h"
#include "combat/PlayerWeapon.h"
#include "combat/PlayerWeaponSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LimbSolver2D.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/resources/Resources.h"
#include "player/SlowmotionManager.h"
#include "stickman/GrabLimbState.h"
#include "stickman/StickmanAnimationController.h"
#include "stickman/StickmanAnimationLimb.h"
#include "stickman/StickmanPhysicsAnimation.h"
#include "stickman/StickmanPhysicsController.h"
#include "stickman/StickmanPhysicsLimb.h"
#include "stickman/StickmanSkeletonUtils.h"

namespace {

// The game's figure in the air (no gravity), its ragdoll live, with the weapon rig of the
// player's prefab built around it: the holder on the animated chest, the right arm's solver
// and the two guns.
class PlayerWeaponSystemTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        Physics::setGravity(glm::vec3(0.0f));
        GameObject* prefab = Resources::Load("Stickman/Stickman");
        ASSERT_NE(prefab, nullptr);
        GameObject* root = Instantiate(prefab, glm::vec3(0.0f, 3.0f, 0.0f), glm::quat(1, 0, 0, 0));
        figure = root->GetComponent<StickmanPhysicsAnimation>();
        // The skeleton's limbs are used by the rig below, so the figure must be set up before the
        // rig is built.
        figure->Initialize();
        figure->CloneToAnimationLimbs();
        physics = figure->physicsController.get();
        animation = figure->animationController.get();

        GameObject* rig = GameObject::Create("WeaponRig");
        system = rig->AddComponent<PlayerWeaponSystem>();
        system->physicsAnimationController = figure;
        Transform* chest = Animated("spine2");
        GameObject* holder = Child(rig, "Holder");
        // The holder is moved from the rig to the animated chest, so it follows the skeleton and
        // not the ragdoll. The offset set next is measured from the chest.
        holder->transform()->SetParent(chest, false);
        holder->transform()->setLocalPosition(glm::vec3(0.0f, 0.16f, 0.0f));
        system->armsIKHolder = holder->transform();
        system->rarmIK = Child(rig, "RightTarget")->transform();
        system->larmIK = Child(rig, "LeftTarget")->transform();
        solver = Child(rig, "RightSolver")->AddComponent<LimbSolver2D>();
        solver->upper = Animated("rarm1");
        solver->lower = Animated("rarm2");
        solver->effector = Animated("rarm2")->Find("hand");
        solver->target = system->rarmIK;
        // The solver must not run by itself. The weapon system runs it after placing the skeleton,
        // or the arm would be solved for an old pose.
        solver->solveInLateUpdate = false;
        system->rarmSolver = solver;
        system->playerWeapon = Gun(rig, "Gun");
        system->playerPhysicsModelWeapon = Gun(rig, "PhysicsGun");
        Step();
    }

    static GameObject* Child(GameObject* parent, const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    static PlayerWeapon* Gun(GameObject* rig, const char* name) {
        GameObject* go = Child(rig, name);
        auto* gun = go->AddComponent<PlayerWeapon>();
        gun->shootPoint = go->transform();
        // Both guns begin switched off, so finding one active later shows that weapon mode turned
        // it on.
        go->SetActive(false);
        return gun;
    }
    // The name must be one the skeleton has, since the result is used without a check.
    Transform* Animated(const char* limb) const {
        return StickmanSkeletonUtils::GetSkeletonAnimationLimb(animation, limb)->transform();
    }
    // Gives all limbs the same velocity and no spin, so the figure moves as one and a single
    // limb's speed stands for the whole.
    void SetRagdollVelocity(glm::vec3 v) {
        for (const Ref<StickmanPhysicsLimb>& limb : physics->physicsLimbs) {
            limb->rb->setVelocity(v);
            limb->rb->setAngularVelocity(glm::vec3(0.0f));
        }
    }
    float RagdollSpeedX() const {
        return StickmanSkeletonUtils::GetSkeletonPhysicsLimb(physics, "spine0")->rb->velocity().x;
    }
    // One frame of weapon mode as the player drives it, after the frame's updates.
    void WeaponFrame(int turn = 0) {
        // The direction is set before the frame. The mode can run out during the step, so it is
        // asked again before the weapon is updated.
        system->rotationDirection = turn;
        Step();
        if (system->isActivatedWeapon()) system->UpdateWeapon();
    }

    StickmanPhysicsAnimation* figure = nullptr;
    StickmanPhysicsController* physics = nullptr;
    StickmanAnimationController* animation = nullptr;
    PlayerWeaponSystem* system = nullptr;
    LimbSolver2D* solver = nullptr;
};

TEST_F(PlayerWeaponSystemTest, WeaponModeIsRefusedWhileRunningInSlowMotionOrHoldingOn) {
    system->ActivatePlayerWeapon1();
    ASSERT_TRUE(system->isActivatedWeapon());
    // The start time serves as a mark: if the second call began the mode anew ten frames later,
    // this value would change.
    const float started = system->slowmotionStartTime;
    Step(10);
    system->ActivatePlayerWeapon1();
    EXPECT_FLOAT_EQ(system->slowmotionStartTime, started) << "already running: nothing new";
    system->DeactivatePlayerWeapon();
    EXPECT_FALSE(system->isActivatedWeapon());

    // Any slow motion left from the weapon is stopped first, so the one created next is the only
    // possible reason for the refusal.
    SlowmotionManager::instance()->StopSlowmotion();
    SlowmotionManager::instance()->CreateSlowmotion(
        SlowmotionManager::SlowmotionParams(0.3f, 0.1f, 5.0f, 0.1f));
    system->ActivatePlayerWeapon1();
    EXPECT_FALSE(system->isActivatedWeapon()) << "another slow motion runs";
    SlowmotionManager::instance()->StopSlowmotion();

    // The state of the first grabbing limb is written directly below, so the list must not be
    // empty.
    ASSERT_FALSE(physics->grabLimbs.empty());
    physics->grabLimbs[0].state = GrabLimbState::grab;
    system->ActivatePlayerWeapon1();
    EXPECT_FALSE(system->isActivatedWeapon()) << "a hand holds on";
    // Letting go lifts the last obstacle, so the same call now succeeds.
    physics->grabLimbs[0].state = GrabLimbState::none;
    system->ActivatePlayerWeapon1();
    EXPECT_TRUE(system->isActivatedWeapon());
    EXPECT_TRUE(SlowmotionManager::instance()->isRunningSlowmotion);
    EXPECT_FALSE(figure->usePhysicsAnimation);
    EXPECT_FALSE(animation->animator->enabled()) << "the skeleton is frozen";
    EXPECT_TRUE(system->playerWeapon->gameObject()->activeSelf());
    EXPECT_TRUE(system->playerPhysicsModelWeapon->gameObject()->activeSelf());
}

TEST_F(PlayerWeaponSystemTest, TheAimTurnsByTheRotationSpeedPerFrameClockwiseForTheRightButton) {
    system->ActivatePlayerWeapon1();
    struct Row {
        int direction;
        int frames;
        float target;  // after the row
    };
    // Each frame turns the aim by 7 degrees against the sign of the direction: three frames at 1
    // give -21, none at 0 change it, and ten at -1 add 70 and give 49.
    const Row rows[] = {{1, 3, -21.0f}, {0, 5, -21.0f}, {-1, 10, 49.0f}};
    for (const Row& row : rows) {
        for (int i = 0; i < row.frames; ++i) WeaponFrame(row.direction);
        EXPECT_FLOAT_EQ(system->targetRotationAngle, row.target) << row.direction;
    }
}

TEST_F(PlayerWeaponSystemTest, TheAimSettlesOnItsTargetInRealTimeEvenInDeepSlowMotion) {
    system->ActivatePlayerWeapon1();
    // The easing has to be over first, so that the frames below run at the full slowdown.
    RunFor(1.0);  // the slow motion eases down to a twentieth
    ASSERT_NEAR(Time::timeScale(), PlayerWeaponSystem::weaponTimeScale, 1e-3f);
    for (int i = 0; i < 10; ++i) WeaponFrame(-1);  // 70 degrees up
    // In 0.05 s of game time an aim that settled by game time would hardly have moved, so coming
    // within a degree of 70 shows that real time is used.
    for (int i = 0; i < 60; ++i) WeaponFrame(0);   // one real second, 0.05 s of game time
    EXPECT_NEAR(system->currentRotationAngle, 70.0f, 1.0f);
    // Euler angles can come back a full turn away, so the difference from zero brings the holder's
    // angle into the same range as the aim.
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, Mathf::EulerAngles(system->armsIKHolder->rotation()).z),
                system->currentRotationAngle, 1e-3f);
}

TEST_F(PlayerWeaponSystemTest, TheArmsAreSolvedAfterTheSkeletonIsPutOntoTheRagdoll) {
    system->ActivatePlayerWeapon1();
    // Nine frames put the target at -63 degrees, and the next twenty let the aim catch up. The
    // assertion below makes sure that it is well away from level before the arm is measured.
    for (int i = 0; i < 9; ++i) WeaponFrame(1);  // the aim turns down and to the right
    for (int i = 0; i < 20; ++i) WeaponFrame(0);
    const float aim = system->currentRotationAngle;
    ASSERT_LT(aim, -30.0f);
    // The ragdoll's arm was never told to follow; the skeleton's arm points along the aim.
    const glm::vec3 shoulder = Animated("rarm1")->position();
    const glm::vec3 hand = Animated("rarm2")->Find("hand")->position();
    const float armAngle = std::atan2(hand.y - shoulder.y, hand.x - shoulder.x) * Mathf::Rad2Deg;
    // The angles differ a little because the aim is taken from the holder and the arm is measured
    // from the shoulder, hence the wide tolerance.
    EXPECT_NEAR(Mathf::DeltaAngle(armAngle, aim), 0.0f, 12.0f)
        << "the hand target lies far out along the aim from the shoulder";
    const glm::vec3 target = system->rarmIK->position();
    const glm::vec3 centre = system->armsIKHolder->position();
    // The hand target keeps a fixed distance from the holder, whatever the aim.
    EXPECT_NEAR(glm::distance(target, centre), system->maxArmsRadius, 1e-4f);
}

TEST_F(PlayerWeaponSystemTest, TheModeEndsAfterItsRealTimeAndGivesBackSpeedByGameTime) {
    SetRagdollVelocity(glm::vec3(4.0f, 0.0f, 0.0f));
    system->ActivatePlayerWeapon1();
    RunFor(5.9);
    EXPECT_TRUE(system->isActivatedWeapon());
    const float gameSeconds = Time::time() - system->slowmotionStartTime;
    EXPECT_LT(gameSeconds, 1.5f) << "slow motion: far less game time than real";
    // The speed is set again just before the end, so that the known value of 4 is what the factor
    // is applied to.
    SetRagdollVelocity(glm::vec3(4.0f, 0.0f, 0.0f));
    RunFor(0.2);
    EXPECT_FALSE(system->isActivatedWeapon()) << "six real seconds";
    // The factor is taken a little after the mode has ended, which the tolerance below allows for.
    const float expected =
        4.0f * system->ReturnFactorAfter(Time::time() - system->slowmotionStartTime);
    // The bound is 1.8, a factor of 0.45, reached only when less than 3.2 s of game time have
    // passed. Six seconds counted in real time would give 0.1875 and fail.
    EXPECT_GT(expected, 3.0f * 0.75f * 0.8f);
    EXPECT_NEAR(RagdollSpeedX(), expected, 0.25f);
    EXPECT_FALSE(system->playerWeapon->gameObject()->activeSelf())
        << "the skeleton is hidden, and so is its gun";
    EXPECT_TRUE(system->playerPhysicsModelWeapon->gameObject()->activeSelf());
    // The animation does not return together with the end of the mode. The ragdoll stays on its
    // own for half a real second first.
    EXPECT_FALSE(figure->usePhysicsAnimation);
    RunFor(0.6);
    EXPECT_TRUE(figure->usePhysicsAnimation) << "half a real second later";
    EXPECT_TRUE(animation->animator->enabled());
}

TEST_F(PlayerWeaponSystemTest, TheSpeedGivenBackFallsFromThreeQuartersToNoneOverEightSeconds) {
    struct Row {
        float seconds;
        float factor;
    };
    // The factor is 0.75 * (1 - seconds / 8), so 2 s give 0.75 * 0.75 = 0.5625. At 20 s the
    // formula alone would give -1.125, which would throw the figure backwards, so it stops at
    // zero.
    for (const Row& row : {Row{0, 0.75f}, Row{2, 0.5625f}, Row{4, 0.375f}, Row{8, 0}, Row{20, 0}})
        EXPECT_FLOAT_EQ(system->ReturnFactorAfter(row.seconds), row.factor) << row.seconds;
}

TEST_F(PlayerWeaponSystemTest, AWeaponSystemGoneInWeaponModeEndsItsSlowMotion) {
    system->ActivatePlayerWeapon1();
    RunFor(0.3);
    // The system goes without its mode having been ended, so its destruction must stop the slow
    // motion, or the game would go on slowed down.
    DestroyImmediate(system->gameObject());
    // The extra time lets the speed ease back to normal before it is checked.
    RunFor(1.5);
    EXPECT_FALSE(SlowmotionManager::instance()->isRunningSlowmotion);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
