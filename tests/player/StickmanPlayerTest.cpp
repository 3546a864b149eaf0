/*
 * Puts the player component on a real ragdoll figure and checks how it takes damage, dies,
 * restarts, launches and spins. Damage goes in through the player's limb handlers and jumps mostly
 * through the shared InputManager; results are read from health, hinges, velocities, game events
 * and small recording components. Damage counts only in the gameplay state, so tests that expect a
 * loss call StartGameplay first. The fixture builds the controller, ground, figure and sounds
 * before the player, then runs one frame. A restart has its own order: set the lives count, go to
 * before_start, call ResetPlayer, then start motion or jump again.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "effects/TimedParticle.h"
#include "game/GameControllerBase.h"
#include "game/GameEvents.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "player/IPlayerAbilities.h"
#include "player/IPlayerHealthDisplay.h"
#include "player/InputManager.h"
#include "player/StickmanPlayer.h"
#include "stickman/CircularSawCollisionArgs.h"
#include "stickman/ExplosionDamageArgs.h"
#include "stickman/StickmanFixture.h"

namespace {

class RecordingSounds : public Component, public ILevelSoundPlayer {
public:
    void PlaySoundOnce(const std::string& name, float volume, float pitch, float) override {
        played.push_back({name, volume, pitch});
    }
    struct Play {
        std::string name;
        float volume;
        float pitch;
    };
    // Searching backwards from position 0 can match only at the very start of the name, so
    // "scream_" counts all the scream variants and nothing that merely contains the word.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const Play& p : played)
            if (p.name.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    std::vector<Play> played;
};

// Overrides the death callback without calling the base, so a death is only counted and the game
// state stays as the test set it.
class CountingController : public GameControllerBase {
public:
    void OnPlayerDeath() override { ++deaths; }
    int deaths = 0;
};

// Keeps every value in order. It is never handed to the player; a test only creates it in the
// scene, and the player has to find it there.
class RecordingHealthBar : public Component, public IPlayerHealthDisplay {
public:
    void SetHealthBarValue(float value) override { values.push_back(value); }
    std::vector<float> values;
};

class FixedAbilities : public Component, public IPlayerAbilities {
public:
    std::map<std::string, float> GetUsedValues() override { return values; }
    std::map<std::string, float> values;
};

// The real figure made the player's, on ground, with a level controller and recorded sounds.
class StickmanPlayerTest : public StickmanTest {
protected:
    static constexpr float kThreshold = 100.0f;
    static constexpr float kMaxHealth = 100.0f;

    void SetUp() override {
        StickmanTest::SetUp();
        // Registrations belong to the class, not to a fixture, so listeners left by an earlier
        // test would still be called here.
        GameEvents::UnregisterAllEvents();
        // Bone cracks depend on chance; a fixed seed makes each run draw the same numbers.
        Random::InitState(1234);
        controller = GameObject::Create("Controller")->AddComponent<CountingController>();
        Ground();
        figure = SpawnFigure({0.0f, 0.0f}, false);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // figure without checking it.
        ASSERT_NE(figure.root, nullptr);
        sounds = GameObject::Create("Sounds")->AddComponent<RecordingSounds>();
        // The sounds must exist by now, because MakePlayer copies the pointer into the player.
        player = MakePlayer(figure);
        figure.physics->collisionDamageParameters.minCollisionDamageThreshold = kThreshold;
        Step();
    }
    void TearDown() override {
        // The test body has returned by now, and callbacks registered there hold references to its
        // local variables, so they must go before anything can raise an event.
        GameEvents::UnregisterAllEvents();
        StickmanTest::TearDown();
    }

    // Tests that spawn further figures use this too. The fields are set right after the component
    // is added, before the next frame runs.
    StickmanPlayer* MakePlayer(const Figure& f) {
        StickmanPlayer* p = f.root->AddComponent<StickmanPlayer>();
        p->maxHealth = kMaxHealth;
        p->soundPlayer = sounds;
        return p;
    }
    void StartGameplay() { controller->SetGameState(GameState::gameplay); }
    // Sound throttles forgotten, so each hit is judged on its own.
    void ForgetSounds() {
        // The lowest float makes the time since the last sound enormous, so the next hit passes
        // whatever the throttle's length is.
        player->lastScreamTime = std::numeric_limits<float>::lowest();
        player->lastImpactSoundTime = std::numeric_limits<float>::lowest();
        sounds->played.clear();
    }
    // A contact whose raw damage (speed × impulse × 5) is `raw`.
    static CollisionDamageArgs Contact(float raw) {
        CollisionDamageArgs args;
        args.collision.relativeVelocity = glm::vec3(1, 0, 0);
        // For raw 100 the impulse is 20, and speed 1 × 20 × 5 gives 100 back.
        args.collision.impulse = glm::vec3(raw / 5.0f, 0, 0);
        args.collision.contacts.push_back(ContactPoint{glm::vec3(0, 0, 0), glm::vec3(0, 1, 0)});
        return args;
    }
    // Without protection a bullet costs 0.025 health per point of damage: 2000 takes 50 and 4000
    // takes 100. The null argument means that no particular limb is named.
    void Bullet(float damage) {
        BulletDamageArgs args;
        args.damage = damage;
        player->OnLimbBulletDamage(args, nullptr);
    }
    // Counts the hinges still in place on the current `figure`, so a test that replaces `figure`
    // counts the new one. A limb whose hinge broke stays in the list with an empty reference.
    int JointCount() const {
        int n = 0;
        for (const Ref<StickmanPhysicsLimb>& limb : figure.physics->physicsLimbs)
            if (limb && limb->hj) ++n;
        return n;
    }

    CountingController* controller = nullptr;
    Figure figure;
    StickmanPlayer* player = nullptr;
    RecordingSounds* sounds = nullptr;
};

// The limits are 0.15, 0.5 and 1 times the threshold, for the impact sound, for damage and for
// bone cracks. Each has to be exceeded: with a threshold of 100, raw 50 does not hurt and raw 51
// does.
TEST_F(StickmanPlayerTest, CollisionDamageThresholds) {
    StartGameplay();
    struct Row {
        float raw;
        bool impact;
        bool hurts;
        bool boneCrackPossible;
    };
    // With no protection the loss is 0.002 × raw damage.
    const Row rows[] = {
        {0.15f * kThreshold, false, false, false}, {0.16f * kThreshold, true, false, false},
        {0.5f * kThreshold, true, false, false},   {0.51f * kThreshold, true, true, false},
        {kThreshold, true, true, false},           {1.01f * kThreshold, true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("raw damage " + std::to_string(row.raw));
        int boneCracks = 0;
        // At one chance in five, 60 hits without a single crack have a probability of about
        // 0.8^60, or 1.5 in a million.
        for (int hit = 0; hit < 60; ++hit) {
            ForgetSounds();
            // Refilled before each hit, so the loss is that of one hit and does not add up over
            // the 60.
            player->setHealth(kMaxHealth);
            player->OnLimbCollisionDamage(Contact(row.raw), nullptr);
            EXPECT_EQ(sounds->Count("impact_"), row.impact ? 1 : 0) << "the throttle keeps one";
            EXPECT_EQ(sounds->Count("scream_"), row.hurts ? 1 : 0);
            // Raw 51 costs 0.102, which leaves 99.898; at raw 50 and below the health stays full.
            float expected = row.hurts ? kMaxHealth - 0.002f * row.raw : kMaxHealth;
            EXPECT_NEAR(player->health(), expected, 1e-4f);
            boneCracks += sounds->Count("bone-crack");
        }
        if (row.boneCrackPossible)
            EXPECT_GT(boneCracks, 0) << "one in five hits above the threshold cracks";
        else
            EXPECT_EQ(boneCracks, 0);
    }
}

TEST_F(StickmanPlayerTest, EveryContactRaisesDustTurnedToItsNormal) {
    StartGameplay();
    CollisionDamageArgs weak = Contact(0.0f);
    // Two contact points in one collision raise a single cloud, placed at the first point and
    // turned to the first normal; the second point is far off so that a mix-up would show.
    weak.collision.contacts = {ContactPoint{glm::vec3(2, 3, 0), glm::vec3(-1, 0, 0)},
                               ContactPoint{glm::vec3(9, 9, 0), glm::vec3(0, 1, 0)}};
    player->OnLimbCollisionDamage(weak, nullptr);
    std::vector<DustParticle*> dust = FindObjectsOfType<DustParticle>();
    ASSERT_EQ(dust.size(), 1u) << "even a contact too soft to hurt";
    EXPECT_NEAR(glm::distance(dust[0]->transform()->position(), glm::vec3(2, 3, 0)), 0.0f, 1e-5f);
    // The cloud's own x axis is what gets turned onto the normal, here to (-1, 0, 0).
    glm::vec3 along = dust[0]->transform()->rotation() * glm::vec3(1, 0, 0);
    EXPECT_NEAR(along.x, -1.0f, 1e-5f);
    EXPECT_NEAR(along.y, 0.0f, 1e-5f);
}

// Ability protection divides the damage, while a full outfit leaves a fifth of it. Bullet 10 costs
// 0.25 unprotected, so 0.25 / 1.25 = 0.2 with the ability and 0.25 × 0.2 = 0.05 with the outfit.
// Saws and explosions lose their own damage value divided by the ability: 3 / 1.5 = 2 and 4 / 2 =
// 2.
TEST_F(StickmanPlayerTest, ProtectionsScaleEachKindOfDamage) {
    StartGameplay();
    using Hit = std::function<void(StickmanPlayer&)>;
    auto bullet = [](float damage) -> Hit {
        return [damage](StickmanPlayer& p) {
            BulletDamageArgs args;
            args.damage = damage;
            p.OnLimbBulletDamage(args, nullptr);
        };
    };
    auto collision = [](float raw) -> Hit {
        return [raw](StickmanPlayer& p) { p.OnLimbCollisionDamage(Contact(raw), nullptr); };
    };
    auto other = [](OtherDamageArgs args) -> Hit {
        return [args](StickmanPlayer& p) { p.OnLimbOtherDamage(args, nullptr); };
    };
    auto saw = [](float damage) {
        return OtherDamageArgs::Of(CircularSawCollisionArgs{Collision{}, damage});
    };
    auto explosion = [](float damage) {
        // The three values differ (8, 1 and 4 for damage 4), so a loss taken from the wrong one
        // would not give the expected 2.
        return OtherDamageArgs::Of(ExplosionDamageArgs{damage * 2.0f, 1.0f, damage});
    };
    struct Row {
        const char* what;
        float protection;
        float outfit;  // both outfit protections
        Hit hit;
        float loss;
    };
    const std::vector<Row> rows = {
        {"bullet 10, P 1.25", 1.25f, 0.0f, bullet(10.0f), 0.2f},
        {"bullet 10, full outfit", 1.0f, 1.0f, bullet(10.0f), 0.05f},
        {"collision of raw 1000, full outfit", 1.0f, 1.0f, collision(1000.0f), 2.0f * 0.2f},
        {"saw 3, P 1.5, outfit ignored", 1.5f, 1.0f, other(saw(3.0f)), 2.0f},
        {"explosion 4, P 2", 2.0f, 0.0f, other(explosion(4.0f)), 2.0f},
        {"unknown payload", 1.0f, 0.0f, other(OtherDamageArgs::Of(42)), 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ForgetSounds();
        player->setHealth(kMaxHealth);
        // All three protections are written for each row, so nothing carries over from the row
        // before.
        player->abilityProtectionPercent = row.protection;
        player->collisionDamageOutfitProtectionPercent = row.outfit;
        player->bulletDamageOutfitProtectionPercent = row.outfit;
        row.hit(*player);
        EXPECT_NEAR(kMaxHealth - player->health(), row.loss, 1e-4f);
        // This includes the unknown payload, which takes no health but still screams.
        EXPECT_EQ(sounds->Count("scream_"), 1) << "every kind of damage screams";
    }
}

TEST_F(StickmanPlayerTest, ScreamsAreThrottledInGameTime) {
    StartGameplay();
    Bullet(1);
    RunFor(0.3);
    Bullet(1);
    EXPECT_EQ(sounds->Count("scream_"), 1) << "hits 0.3 s apart scream once";
    RunFor(0.3);
    // The muted hit at 0.3 s must not restart the wait; if it did, this one would come only 0.3 s
    // later and be muted too.
    Bullet(1);
    EXPECT_EQ(sounds->Count("scream_"), 2) << "0.6 s after the first scream";
    for (const RecordingSounds::Play& p : sounds->played) {
        EXPECT_GE(p.volume, 0.1f);
        EXPECT_LE(p.volume, 0.3f);
        EXPECT_GE(p.pitch, 0.6f);
        EXPECT_LE(p.pitch, 0.9f);
    }
}

TEST_F(StickmanPlayerTest, DamageOutsideGameplayIsIgnored) {
    // If they counted, the three hits would cost 25 + 2 + 50 = 77 health in each state, enough to
    // kill over the two passes.
    for (GameState state : {GameState::before_start, GameState::after_gameplay}) {
        controller->SetGameState(state);
        Bullet(1000);
        player->OnLimbCollisionDamage(Contact(10 * kThreshold), nullptr);
        player->OnLimbOtherDamage(OtherDamageArgs::Of(ExplosionDamageArgs{0, 0, 50}), nullptr);
    }
    EXPECT_FLOAT_EQ(player->health(), kMaxHealth);
    EXPECT_TRUE(sounds->played.empty());
    EXPECT_EQ(player->playerState, StickmanPlayerState::alive);
}

TEST_F(StickmanPlayerTest, DeathHappensOnceAndTheBarFollows) {
    auto* bar = GameObject::Create("Bar")->AddComponent<RecordingHealthBar>();
    StartGameplay();
    Bullet(2000);  // 50 health
    Bullet(4000);  // -50
    Bullet(4000);  // -150: already dead
    EXPECT_EQ(player->playerState, StickmanPlayerState::dead);
    EXPECT_EQ(controller->deaths, 1);
    EXPECT_NEAR(player->health(), -150.0f, 1e-3f) << "not clamped";
    ASSERT_FALSE(bar->values.empty());
    // -150 / 100: the bar gets health as a share of the maximum, and it still follows hits that
    // land after death.
    EXPECT_NEAR(bar->values.back(), -1.5f, 1e-5f);
}

TEST_F(StickmanPlayerTest, LimbSplittingAtDeath) {
    const int limbs = static_cast<int>(figure.physics->physicsLimbs.size());
    const int jointed = JointCount();
    ASSERT_EQ(limbs, 14);
    ASSERT_GT(jointed, 0);
    // The limbs to set loose are picked from all 14, and picking one without a hinge breaks
    // nothing. With one such limb, the default row breaks 3 or 4 hinges.
    const int jointless = limbs - jointed;
    struct Row {
        float chance;
        float percent;
        int minBroken;
        int maxBroken;
    };
    // The default keeps round(0.7 × 14) = 10 limbs attached and sets 4 loose.
    const Row rows[] = {
        {0.0f, 0.7f, 0, 0},
        {1.0f, 1.0f, 0, 0},
        {1.0f, 0.0f, jointed, jointed},
        {1.0f, 0.7f, 4 - jointless, 4},
    };
    float x = 5.0f;
    for (const Row& row : rows) {
        SCOPED_TRACE("chance " + std::to_string(row.chance) + " percent " +
                     std::to_string(row.percent));
        // A figure of its own per row, away from the others.
        figure = SpawnFigure({x, 0.0f}, false);
        x += 5.0f;
        player = MakePlayer(figure);
        player->chanceToSplitLimbs = row.chance;
        player->splitLimbsPercent = row.percent;
        Step();
        StartGameplay();
        // The controller is shared by all rows and its count keeps growing, so each row checks the
        // difference.
        int deathsBefore = controller->deaths;
        Bullet(10000);
        Step();
        // `jointed` was counted on the fixture's figure; the comparison relies on each spawned
        // figure having the same number of hinges.
        int broken = jointed - JointCount();
        EXPECT_GE(broken, row.minBroken);
        EXPECT_LE(broken, row.maxBroken);
        EXPECT_EQ(controller->deaths, deathsBefore + 1);
    }
}

TEST_F(StickmanPlayerTest, SoftRestartKeepsHealthAndAbilitiesRestoreOnlyTheFirstLife) {
    auto* abilities = GameObject::Create("Abilities")->AddComponent<FixedAbilities>();
    abilities->values = {{"health", 1.5f}, {"jump_force", 1.25f}, {"protection", 2.0f}};
    player->OnStartMotion();
    EXPECT_FLOAT_EQ(player->health(), 150.0f) << "first life: maximum × health ability";
    EXPECT_FLOAT_EQ(player->abilityJumpForcePercent, 1.25f);
    EXPECT_FLOAT_EQ(player->abilityRotationForcePercent, 1.0f) << "missing ability counts as 1";

    StartGameplay();
    Bullet(400);  // 10 × 0.001 × 25 / 2 per 100 → 5
    EXPECT_FLOAT_EQ(player->health(), 145.0f);
    // One life fewer than the maximum marks the next start as a later life, which must not refill
    // the health.
    controller->playerLifesCount = controller->maxPlayerLifesCount - 1;
    controller->SetGameState(GameState::before_start);
    player->ResetPlayer();
    EXPECT_FALSE(figure.physicsAnimation->useAutoGrab);
    // Passing true includes inactive objects, so colliders on hidden parts are checked as well.
    for (Collider* c : figure.physics->gameObject()->GetComponentsInChildren<Collider>(true))
        EXPECT_FALSE(c->enabled()) << "the ragdoll is put away until the next launch";
    player->OnStartMotion();
    // Applying the health ability again would give 150 here.
    EXPECT_FLOAT_EQ(player->health(), 145.0f) << "a later life keeps the reduced health";
    EXPECT_EQ(player->playerState, StickmanPlayerState::alive);
    EXPECT_TRUE(figure.physicsAnimation->useAutoGrab);
}

// Each jointed limb's hinge: the joint, the limb's turn (degrees) on the body it hangs from,
// where on that body the hinge is, and the gap between the hinge's two ends.
struct Hinge {
    // This reference becomes empty when the joint is destroyed, which later tells the hinges that
    // broke from those that were kept.
    Ref<HingeJoint> joint;
    float turn;
    glm::vec3 connectedAnchor;
    float gap;
};
// Follows the order of physicsLimbs and leaves out limbs without a hinge or a connected body. Two
// lists from one figure can be compared index by index only while the same limbs are jointed.
std::vector<Hinge> Hinges(const StickmanPhysicsController& physics) {
    std::vector<Hinge> hinges;
    for (const Ref<StickmanPhysicsLimb>& limb : physics.physicsLimbs) {
        HingeJoint* hj = limb ? limb->hj.get() : nullptr;
        Rigidbody* parent = hj ? hj->connectedBody() : nullptr;
        if (!parent) continue;
        const Transform* own = hj->transform();
        const Transform* base = parent->transform();
        // The body's rotation is taken out, so only the limb's own turn remains: a limb at 75° on
        // a body at 30° gives 45°, however the whole figure is turned.
        const glm::quat relative = glm::inverse(base->rotation()) * own->rotation();
        hinges.push_back({hj, glm::degrees(glm::roll(relative)), hj->connectedAnchor(),
                          glm::distance(own->TransformPoint(hj->anchor()),
                                        base->TransformPoint(hj->connectedAnchor()))});
    }
    return hinges;
}

// The next life of a figure that came apart: whole again, each loose limb joined as the
// figure was made, with full health, and able to die once more.
TEST_F(StickmanPlayerTest, SoftRestartBringsADeadFigureBackWhole) {
    auto* abilities = GameObject::Create("Abilities")->AddComponent<FixedAbilities>();
    abilities->values = {{"health", 1.5f}};
    // The hinges are measured before a player is added or a frame runs, while the figure still has
    // the pose it was made in.
    figure = SpawnFigure({5.0f, 0.0f}, false);
    const std::vector<Hinge> built = Hinges(*figure.physics);  // as the prefab made them
    player = MakePlayer(figure);
    Step();
    const int jointed = JointCount();
    // Equal sizes show that each hinge has a connected body, so no limb was left out of the list.
    ASSERT_EQ(static_cast<int>(built.size()), jointed);
    player->OnStartMotion();
    StartGameplay();
    // Costs 2500 health against the 150 of this life, so one hit kills.
    Bullet(100000);
    RunPhysicsFor(1.0f);  // the loose limbs fly off
    ASSERT_EQ(player->playerState, StickmanPlayerState::dead);
    ASSERT_LT(JointCount(), jointed);

    controller->playerLifesCount = controller->maxPlayerLifesCount - 1;
    // The same restart as after a survived life; being dead is what makes the player refill its
    // health and rejoin its limbs.
    controller->SetGameState(GameState::before_start);
    player->ResetPlayer();
    EXPECT_EQ(player->playerState, StickmanPlayerState::alive);
    EXPECT_FLOAT_EQ(player->health(), 150.0f) << "full health, the health ability included";
    ASSERT_EQ(JointCount(), jointed);
    const std::vector<Hinge> rejoined = Hinges(*figure.physics);
    ASSERT_EQ(rejoined.size(), built.size());
    int loose = 0;
    for (std::size_t i = 0; i < built.size(); ++i) {
        // A reference that is still set is the original hinge. Only limbs that got a new joint are
        // compared with how they were built.
        if (built[i].joint) continue;  // this limb's hinge was kept
        SCOPED_TRACE("rejoined hinge " + std::to_string(i));
        ++loose;
        // DeltaAngle takes the short way round, so turns of 359.98° and 0.02° differ by 0.04° and
        // not by almost a full circle.
        EXPECT_NEAR(Mathf::DeltaAngle(rejoined[i].turn, built[i].turn), 0.0f, 0.1f);
        EXPECT_LT(glm::distance(rejoined[i].connectedAnchor, built[i].connectedAnchor), 1e-4f);
        EXPECT_LT(rejoined[i].gap, 1e-3f);
    }
    // Without this the loop could pass without having compared a single hinge.
    EXPECT_GT(loose, 0);

    // Launched again, the figure holds together.
    figure.physicsAnimation->RunJump(glm::vec2(0.0f, 1.0f), 0.5f);
    RunPhysicsFor(0.5f);
    // The limit is looser than the 1e-3 right after rejoining, because hinges give a little while
    // the body is being thrown about.
    for (const Hinge& hinge : Hinges(*figure.physics)) EXPECT_LT(hinge.gap, 0.05f);

    StartGameplay();
    const int deathsBefore = controller->deaths;
    Bullet(100000);
    EXPECT_EQ(player->playerState, StickmanPlayerState::dead);
    EXPECT_EQ(controller->deaths, deathsBefore + 1) << "the second life can end too";
}

TEST_F(StickmanPlayerTest, JumpInputLaunchesTheFigureAlongTheJump) {
    bool gameplayStarted = false;
    GameEvents::RegisterEvent(GameEvent::on_start_gameplay,
                              GameAction::From([&] { gameplayStarted = true; }));
    Transform* hips = player->PhysicsLimb("spine0");
    ASSERT_NE(hips, nullptr);
    ASSERT_NE(player->AnimatedLimb("spine0"), nullptr);
    EXPECT_EQ(player->AnimatedLimb("no-such-limb"), nullptr);
    // Before the launch only the animated figure is in view, so its hips mark the start; the
    // distance is then measured on the ragdoll, which does the flying.
    glm::vec3 start = player->AnimatedLimb("spine0")->position();
    EXPECT_FALSE(figure.physics->isGraphicsShown) << "only the animated figure shows before launch";

    // StartGameplay is not called in this test: the jump input alone has to bring the game into
    // the gameplay state.
    InputManager::instance()->TriggerJumpInputEvent(
        JumpEventParams{glm::normalize(glm::vec2(1.0f, 1.0f)), 0.1f});
    RunPhysicsFor(2.0f);

    EXPECT_TRUE(gameplayStarted);
    EXPECT_EQ(controller->GetGameState(), GameState::gameplay);
    glm::vec3 moved = hips->position() - start;
    EXPECT_GT(moved.x, 2.0f) << "flew to the right";
}

TEST_F(StickmanPlayerTest, RunStartThenRunJumpStartsGameplayOnTheRagdoll) {
    auto* camera = GameObject::Create("Camera")->AddComponent<CameraFollow>();
    player->playerCamera = camera;
    std::vector<std::string> events;
    GameEvents::RegisterEvent(GameEvent::on_start_motion,
                              GameAction::From([&] { events.push_back("motion"); }));
    GameEvents::RegisterEvent(GameEvent::on_start_gameplay,
                              GameAction::From([&] { events.push_back("gameplay"); }));
    player->minMaxRunAnimationSpeed = glm::vec2(1.0f, 3.0f);
    // Switched off first, so that finding it on later proves that the start of motion did it.
    figure.physicsAnimation->useAutoGrab = false;

    InputManager::instance()->TriggerRunStartInputEvent(RunStartEventParams{0.25f});
    EXPECT_FLOAT_EQ(player->runInputSpeed, 0.25f);
    ASSERT_TRUE(figure.animation->animator);
    // The input picks a point between the lowest and highest speed: 1 + 0.25 × (3 - 1) = 1.5.
    EXPECT_FLOAT_EQ(figure.animation->animator->GetFloat("RunSpeed"), 1.5f);
    EXPECT_TRUE(figure.physicsAnimation->useAutoGrab) << "the start of motion turns grabbing on";
    EXPECT_EQ(events, (std::vector<std::string>{"motion"}));

    RunPhysicsFor(0.5f);
    InputManager::instance()->TriggerRunJumpInputEvent(JumpEventParams{{0.0f, 1.0f}, 1.0f});
    // The jump adds only the gameplay event; motion is not announced a second time.
    EXPECT_EQ(events, (std::vector<std::string>{"motion", "gameplay"}));
    EXPECT_EQ(camera->target(), player->PhysicsLimb("spine0"));
    EXPECT_EQ(controller->GetGameState(), GameState::gameplay);

    // The launch is the event's force times the run force (times 500 per limb): a quarter run
    // throws the figure up at a few metres a second, not hundreds (the unused `jumpForce`
    // field, 400, has no part in it).
    StepPhysics();
    float rise =
        StickmanSkeletonUtils::GetSkeletonPhysicsLimb(figure.physics, "spine0")->rb->velocity().y;
    EXPECT_GT(rise, 1.0f);
    EXPECT_LT(rise, 15.0f);
}

TEST_F(StickmanPlayerTest, SpinDirectionFollowsTheControls) {
    // Two launched figures high above the ground, one spun each way.
    Figure other = SpawnFigure({10.0f, 0.0f}, false);
    StickmanPlayer* second = MakePlayer(other);
    Step();
    for (StickmanPlayer* p : {player, second}) {
        // Launched directly on the animation controller, straight up, so neither figure gets a
        // sideways push or needs the game state.
        p->physicsAnimationController->RunJump(glm::vec2(0.0f, 1.0f), 2.0f);
    }
    RunPhysicsFor(0.3f);
    // Both figures are pushed before each shared physics step, so they get the same number of
    // pushes over the same time.
    for (int step = 0; step < 15; ++step) {
        player->ApplyPhysicsTorque(1);
        second->ApplyPhysicsTorque(-1);
        StepPhysics();
    }
    auto spin = [](const Figure& f) {
        return StickmanSkeletonUtils::GetSkeletonPhysicsLimb(f.physics, "spine1")
            ->rb->angularVelocity()
            .z;
    };
    // Clockwise is a negative turn about z, so the figure steered with 1 must have the smaller
    // value.
    EXPECT_LT(spin(figure), spin(other)) << "1 turns clockwise, -1 counter-clockwise";
}

}  // namespace

namespace {

// The rotation-speed ability spins the figure harder: two figures made and launched alike, one
// with the ability, turn exactly alike without it.
TEST_F(StickmanPlayerTest, RotationSpeedAbilityScalesTheSpin) {
    // Same height and 10 m apart, so both fall alike without touching each other.
    Figure fast = SpawnFigure({20.0f, 0.0f}, false);
    Figure slow = SpawnFigure({30.0f, 0.0f}, false);
    StickmanPlayer* bought = MakePlayer(fast);
    StickmanPlayer* plain = MakePlayer(slow);
    Step();
    // The only difference between the two players; whatever separates their spins later comes from
    // it.
    bought->abilityRotationForcePercent = 1.25f;
    for (StickmanPlayer* p : {bought, plain}) {
        p->physicsAnimationController->RunJump(glm::vec2(0.0f, 1.0f), 2.0f);
        // A gentle push, so that neither body reaches its top angular speed.
        p->airTorqueForce = 20.0f;
    }
    RunPhysicsFor(0.3f);
    // The whole body's turn: the angular speeds of all its limbs together.
    auto spin = [](const Figure& f) {
        float sum = 0.0f;
        for (const Ref<StickmanPhysicsLimb>& limb : f.physics->physicsLimbs)
            if (limb && limb->rb) sum += limb->rb->angularVelocity().z;
        return sum;
    };
    // Checked before any torque is applied, since an unequal start could pass for the ability's
    // effect.
    EXPECT_FLOAT_EQ(spin(fast), spin(slow)) << "launched alike";
    for (int step = 0; step < 5; ++step) {
        bought->ApplyPhysicsTorque(1);
        plain->ApplyPhysicsTorque(1);
        StepPhysics();
    }
    // Clockwise speeds are negative, so the faster spin is the lower sum. The margin of 1 keeps a
    // tiny rounding difference from passing.
    EXPECT_LT(spin(fast), spin(slow) - 1.0f) << "the bought one turns clockwise faster";
}

}  // namespace
