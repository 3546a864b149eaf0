/*
 * Checks when an enemy's gun may fire, how a shotgun fans out its bullets, how the gun's picture
 * is mirrored and how a mounted gun is held and torn off. Guns are built by hand while inactive
 * and switched on once their fields are set. A shot needs an aim target and a physics step first,
 * and its result is read from the bullets that the target recorded and from the gun's state. The
 * mounted tests add a ragdoll whose hand holds the gun by a breakable joint.
 */
#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "CombatTest.h"
#include "combat/EnemyShotgun.h"
#include "combat/EnemyWeapon.h"
#include "combat/StickmanWeaponIK.h"
#include "platform/math/Mathf.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "stickman/StickmanPhysicsAnimation.h"
#include "stickman/StickmanPhysicsController.h"
#include "stickman/StickmanPhysicsLimb.h"
#include "stickman/StickmanSkeletonUtils.h"

namespace {

// Supplies a gun and its aim, both at the origin, so the angle between barrel and aim is simply
// the gun's own rotation when the target lies along +x.
class EnemyWeaponTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        // Without gravity, any speed the gun has comes from its own recoil or from a test's force.
        Physics::setGravity(glm::vec3(0.0f));
        GameObject* aim = GameObject::Create("Aim");
        ik = aim->AddComponent<StickmanWeaponIK>();
        ik->directionStartPoint = aim->transform();
    }

    // A gun of type T at the origin whose barrel is turned `degrees` from +x, aimed by `ik`.
    // `setup` runs before the gun is made, on its fields.
    template <class T = EnemyWeapon>
    T* Gun(float degrees, const std::function<void(T*)>& setup = {}) {
        GameObject* go = GameObject::Create("Gun");
        // The object stays inactive until the end, so the gun finds its muzzle, body and aim in
        // place when it starts up.
        go->SetActive(false);
        go->setLayer(static_cast<int>(Layer::Enemy));
        go->transform()->setRotation(Mathf::EulerZ(degrees));
        auto* body = go->AddComponent<Rigidbody>();
        body->setUseGravity(false);
        T* gun = go->AddComponent<T>();
        // The muzzle is a child at the gun's origin and turns with it, so rotating the gun rotates
        // the line of fire.
        GameObject* muzzle = GameObject::Create("Muzzle");
        muzzle->transform()->SetParent(go->transform(), false);
        gun->shootPoint = muzzle->transform();
        gun->rb = body;
        gun->weaponIK = ik;
        // Default is in the mask along with the player's limbs, so a body that is no limb can be
        // struck as well.
        gun->shootLayerMask = LayerMask::Of({Layer::Default, Layer::PlayerLimb});
        if (setup) setup(gun);
        go->SetActive(true);
        return gun;
    }
    // A tall target straight ahead at `distance`, made the aim's target.
    BulletTarget* AimedTarget(float distance) {
        // The box reaches 3 units up and down. A barrel 20 degrees off passes a distance of 5 at a
        // height of about 1.8, so it would still strike the box, and a refused shot is due to the
        // angle and not to a miss.
        BulletTarget* target = Target("Target", {distance, 0.0f}, {0.4f, 6.0f}, Layer::PlayerLimb);
        ik->currentIKTarget.target = target->transform();
        return target;
    }

    StickmanWeaponIK* ik = nullptr;
};

TEST_F(EnemyWeaponTest, ABulletLeavesOnlyWithinTheAngleAndTheRange) {
    struct Row {
        float barrel;  // degrees off the aim
        float distance;
        bool bullet;
    };
    // The angle limit lies between 14 and 16 degrees and the range between 9.9 and 10.1. The box
    // is 0.4 deep, so at 10.1 its near face is at 9.9: the range is judged by the target's
    // position and not by the nearest surface.
    const Row rows[] = {{0, 5, true},    {14, 5, true},     {16, 5, false},    {-20, 5, false},
                        {0, 9.9f, true}, {0, 10.1f, false}, {10, 10.1f, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.barrel) + " degrees, " + std::to_string(row.distance));
        EnemyWeapon* gun = Gun(row.barrel);
        BulletTarget* target = AimedTarget(row.distance);
        StepPhysics();
        EXPECT_EQ(gun->ShootInput(), row.bullet);
        EXPECT_EQ(gun->weaponState(), WeaponState::cooldown) << "the attempt costs a cooldown";
        EXPECT_EQ(target->bullets.size(), row.bullet ? 1u : 0u);
        // The recoil shows in the velocity only after a physics step. The barrel points towards
        // +x, so a kick back gives a negative x.
        StepPhysics();
        EXPECT_EQ(gun->rb->velocity().x < 0.0f, row.bullet) << "only a bullet kicks the gun back";
        DestroyImmediate(gun->gameObject());
        DestroyImmediate(target->gameObject());
    }
}

TEST_F(EnemyWeaponTest, AnOutOfRangeTargetIsNotShotThroughANearerObstacle) {
    EnemyWeapon* gun = Gun(0.0f);
    AimedTarget(12.0f);
    // The obstacle stands in the line of fire, well within range and on a layer the gun can hit.
    // Only the refusal to shoot at the distant target keeps it unharmed.
    BulletTarget* between = Target("Between", {4.0f, 0.0f}, {0.4f, 2.0f});
    StepPhysics();
    EXPECT_FALSE(gun->ShootInput());
    EXPECT_TRUE(between->bullets.empty());
}

TEST_F(EnemyWeaponTest, WithoutATargetNoBulletLeavesAndNothingTurnsNaN) {
    EnemyWeapon* gun = Gun(0.0f);
    // The body is straight ahead on a layer the gun can hit, so any bullet that left would be
    // recorded.
    BulletTarget* ahead = Target("Ahead", {3.0f, 0.0f}, {0.4f, 2.0f}, Layer::PlayerLimb);
    StepPhysics();
    EXPECT_FALSE(ik->HasTarget());
    // An infinite direction means no target. Normalising it would divide infinity by infinity and
    // give NaN, so the gun has to refuse before it uses the direction.
    EXPECT_TRUE(std::isinf(ik->GetTargetDirection().x));
    EXPECT_FALSE(gun->CanHitTarget());
    EXPECT_FALSE(gun->ShootInput());
    EXPECT_TRUE(ahead->bullets.empty());
    StepPhysics();
    EXPECT_TRUE(std::isfinite(gun->rb->velocity().x));
}

TEST_F(EnemyWeaponTest, TheShotgunSpreadsItsBulletsEvenlyOverTheFan) {
    struct Row {
        int bullets;
        float spread;
        std::vector<float> angles;
    };
    // The first bullet goes at minus half the spread and the rest follow in steps of spread /
    // (bullets - 1). For 4 bullets over 15 degrees the step is 5, which gives -7.5, -2.5, 2.5 and
    // 7.5.
    const Row rows[] = {{4, 15, {-7.5f, -2.5f, 2.5f, 7.5f}},
                        {2, 15, {-7.5f, 7.5f}},
                        {3, 30, {-15.0f, 0.0f, 15.0f}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bullets);
        auto* gun = Gun<EnemyShotgun>(0.0f);
        gun->bulletsCount = row.bullets;
        gun->shotSpreadAngle = row.spread;
        for (int i = 0; i < row.bullets; ++i)
            EXPECT_NEAR(gun->BulletAngle(i), row.angles[static_cast<std::size_t>(i)], 1e-5f);
        DestroyImmediate(gun->gameObject());
    }
}

TEST_F(EnemyWeaponTest, EveryShotgunBulletIsARayOfItsOwn) {
    // The trails are added before the gun is switched on, because the number of trails is checked
    // as the gun is made. They start inactive, so an active one later proves that the shot used
    // it.
    auto* gun = Gun<EnemyShotgun>(0.0f, [](EnemyShotgun* shotgun) {
        for (int i = 0; i < 4; ++i) {
            GameObject* line = GameObject::Create("Line");
            line->SetActive(false);
            shotgun->lineRenderes.push_back(line->AddComponent<LineRenderer>());
        }
    });
    // At a distance of 5 the outermost bullets are only about 0.66 off centre, so all four strike
    // the box.
    BulletTarget* target = AimedTarget(5.0f);
    StepPhysics();
    EXPECT_TRUE(gun->ShootInput());
    ASSERT_EQ(target->bullets.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec3 d = target->bullets[i].bulletDirection;
        // The gun is not rotated, so the angle of the recorded direction is the bullet's angle in
        // the fan. Bullets must also arrive in the order of their index.
        EXPECT_NEAR(std::atan2(d.y, d.x) * Mathf::Rad2Deg, gun->BulletAngle(static_cast<int>(i)),
                    1e-3f);
    }
    for (const Ref<LineRenderer>& line : gun->lineRenderes)
        EXPECT_TRUE(line->gameObject()->activeSelf()) << "one trail per bullet";
}

TEST_F(EnemyWeaponTest, AShotgunWithTooFewBulletsOrTrailsIsRefused) {
    struct Row {
        int bullets;
        int lines;
        bool refused;
    };
    // At least two bullets are needed, since the step between them divides by one less than their
    // number, and there must be a trail for each. Two bullets with two trails is the smallest set
    // accepted.
    for (const Row& row :
         {Row{1, 4, true}, Row{0, 4, true}, Row{4, 3, true}, Row{4, 4, false}, Row{2, 2, false}}) {
        SCOPED_TRACE(std::to_string(row.bullets) + " bullets, " + std::to_string(row.lines));
        GameObject* go = GameObject::Create("Shotgun");
        go->SetActive(false);
        auto* gun = go->AddComponent<EnemyShotgun>();
        gun->bulletsCount = row.bullets;
        for (int i = 0; i < row.lines; ++i)
            gun->lineRenderes.push_back(GameObject::Create("Line")->AddComponent<LineRenderer>());
        go->SetActive(true);  // made
        EXPECT_EQ(!gun->ConfigurationError().empty(), row.refused);
        // A refused gun starts out broken, so the error text and the state must agree.
        EXPECT_EQ(gun->weaponState() == WeaponState::broken, row.refused);
        EXPECT_EQ(gun->ShootInput(), false) << "no target anyway; never a division by zero";
    }
}

TEST_F(EnemyWeaponTest, AGunTurnedOverToAimLeftIsDrawnRightWayUp) {
    EnemyWeapon* gun = Gun(0.0f);
    GameObject* picture = GameObject::Create("Sprite");
    picture->transform()->SetParent(gun->transform(), false);
    auto* sprite = picture->AddComponent<SpriteRenderer>();
    // Turned in order: a gun held about upright keeps the picture it had.
    const struct {
        // Near upright the last choice is kept so that the picture does not flicker: -92 follows
        // 60 and stays unmirrored, while -88 follows -170 and stays mirrored, although each is
        // just across the vertical.
        float degrees;
        bool mirrored;
    } steps[] = {{0, false},   {150, true},  {180, true}, {92, true},  {60, false},
                 {-92, false}, {-170, true}, {-88, true}, {-30, false}};
    for (const auto& step : steps) {
        gun->transform()->setRotation(Mathf::EulerZ(step.degrees));
        // The mirroring is brought up to date in the frame, so one frame must pass after each
        // turn.
        Step(1);
        EXPECT_EQ(sprite->flipY(), step.mirrored) << step.degrees << " degrees";
        // Mirroring along the other axis would make the drawn barrel point backwards.
        EXPECT_FALSE(sprite->flipX()) << "the barrel still points where it aims";
    }
}

// Puts a gun with a hinge joint beside the game's figure. The mount itself is left to the tests,
// which call for it when they need it.
class MountedGunTest : public EnemyWeaponTest {
protected:
    void SetUp() override {
        EnemyWeaponTest::SetUp();
        GameObject* prefab = Resources::Load("Stickman/Stickman");
        ASSERT_NE(prefab, nullptr);
        GameObject* root = Instantiate(prefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        auto* figure = root->GetComponent<StickmanPhysicsAnimation>();
        figure->Initialize();
        figure->CloneToAnimationLimbs();
        physics = figure->physicsController.get();
        for (const Ref<StickmanPhysicsLimb>& limb : physics->physicsLimbs)
            limb->rb->setIsKinematic(true);  // the hand holds still; only the gun's joint matters
        hand = StickmanSkeletonUtils::GetSkeletonPhysicsLimb(physics, "rarm2");

        gun = Gun(0.0f);
        joint = gun->gameObject()->AddComponent<HingeJoint>();
        // This is the designer's force. Mounting replaces it with an unbreakable joint for the
        // first second and then puts it back.
        joint->setBreakForce(200.0f);
        jointRef = joint;
        // The position is relative to the holder. With the holder at a height of 1.42 the mounted
        // gun ends up at (0.62, 1.42).
        gun->spawnSettings.localPosition = glm::vec3(0.62f, 0.0f, 0.0f);
        // The limb is given by its skeleton name, which mounting resolves to the same body as the
        // hand found above.
        gun->spawnSettings.jointConnections.push_back({joint, "rarm2"});
        holder = GameObject::Create("Holder")->transform();
        holder->setPosition(glm::vec3(0.0f, 1.42f, 0.0f));
        gun->OnWeaponJointBreak.Subscribe(
            WeaponJointBreakEvent::Handler::From([this] { ++breakReports; }));
    }
    // Pulls the gun away from the hand for `steps` physics steps.
    void Pull(int steps) {
        // A force acts for one physics step only, so it is added again before each step. At 5000
        // it is far above the break force of 200.
        for (int i = 0; i < steps; ++i) {
            gun->rb->AddForce(glm::vec3(0.0f, 5000.0f, 0.0f));
            StepPhysics();
        }
    }

    StickmanPhysicsController* physics = nullptr;
    StickmanPhysicsLimb* hand = nullptr;
    EnemyWeapon* gun = nullptr;
    HingeJoint* joint = nullptr;
    Ref<HingeJoint> jointRef;  // tells when the joint is gone
    Transform* holder = nullptr;
    int breakReports = 0;
};

TEST_F(MountedGunTest, TheGunSitsInTheHandAndCannotBeTornOffInItsFirstSecond) {
    gun->EmployWeaponSpawnSettings(holder, physics);
    EXPECT_EQ(joint->connectedBody(), hand->rb.get());
    EXPECT_NEAR(gun->transform()->position().x, 0.62f, 1e-5f);
    EXPECT_NEAR(gun->transform()->position().y, 1.42f, 1e-5f);
    EXPECT_EQ(joint->breakForce(), std::numeric_limits<float>::infinity());

    Pull(40);  // 0.8 s
    EXPECT_TRUE(jointRef) << "unbreakable while it settles";
    EXPECT_NE(gun->weaponState(), WeaponState::broken);

    // Fifteen more steps bring the pull to 1.1 s, so the last few act on a joint that can break
    // again.
    Pull(15);
    Step();
    // The raw joint pointer is no longer valid once the joint has broken, so only the reference is
    // asked.
    EXPECT_FALSE(jointRef) << "after the first second the designer's force holds";
    EXPECT_EQ(gun->weaponState(), WeaponState::broken);
}

TEST_F(MountedGunTest, TheFirstSecondIsGameTimeSoSlowMotionStretchesIt) {
    gun->EmployWeaponSpawnSettings(holder, physics);
    Time::setTimeScale(0.1f);
    Step(60);  // one real second, a tenth of one in the game
    EXPECT_FALSE(gun->settled());
    EXPECT_EQ(joint->breakForce(), std::numeric_limits<float>::infinity());
    Time::setTimeScale(1.0f);
    // Together with the tenth of a second from before, 1.1 s of game time have now passed.
    Wait(1.0f);
    EXPECT_TRUE(gun->settled());
    EXPECT_FLOAT_EQ(joint->breakForce(), 200.0f);
}

TEST_F(MountedGunTest, ABrokenJointBreaksTheGunAtOnceAndIsReportedAFrameLater) {
    // The break is announced by a direct call, without mounting or pulling, so the frame in which
    // it happens is known exactly.
    gun->OnJointBreak(300.0f);
    EXPECT_EQ(gun->weaponState(), WeaponState::broken);
    EXPECT_EQ(breakReports, 0);
    Step();
    EXPECT_EQ(breakReports, 1);
    // More frames must not repeat the report.
    Step(3);
    EXPECT_EQ(breakReports, 1);
}

}  // namespace
