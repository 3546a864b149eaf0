/*
 * Runs an enemy from set-up to removal. Initialize completes the figure, mounts the gun, and
 * subscribes to limb damage, the gun's joints and the start of play. The damage handlers convert
 * their arguments into health and pass the result through setHealth, where HealthChanged updates
 * the bar, plays the shock or starts Death. Update holds the gun still until play begins and then
 * lets it fire, while two routines settle the ragdoll and play idle animations. OnDestroy takes
 * back the subscriptions.
 */
#include "combat/StickmanEnemy.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "combat/EnemyWeapon.h"
#include "combat/StickmanWeaponIK.h"
#include "combat/WorldHealthbar.h"
#include "effects/EffectsManager.h"
#include "game/GameControllerBase.h"
#include "game/GameEvents.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/HingeJoint.h"
#include "platform/time/Time.h"
#include "player/StickmanPlayer.h"
#include "stickman/CircularSawCollisionArgs.h"
#include "stickman/ExplosionDamageArgs.h"
#include "stickman/PhysicsUtils.h"
#include "stickman/StickmanAnimationController.h"
#include "stickman/StickmanPhysicsAnimation.h"
#include "stickman/StickmanPhysicsController.h"
#include "stickman/StickmanPhysicsLimb.h"
#include "stickman/StickmanSkeletonUtils.h"

namespace {

constexpr float kDamageScale = 0.001f;
// Health lost per unit of computed collision damage, here 1.5; the bullet factor below comes to
// 2.5 in the same way.
constexpr float kCollisionDamage = 1500.0f * kDamageScale;
constexpr float kBulletDamage = 2500.0f * kDamageScale;
// Used for saws and explosions without kDamageScale, so a damage value of 0.1 already costs 50
// health.
constexpr float kOtherDamage = 500.0f;

}  // namespace

StickmanPhysicsController* StickmanEnemy::physicsController() const {
    return physicsAnimation ? physicsAnimation->physicsController.get() : nullptr;
}

Transform* StickmanEnemy::PhysicsLimb(const std::string& name) const {
    StickmanPhysicsLimb* limb =
        StickmanSkeletonUtils::GetSkeletonPhysicsLimb(physicsController(), name);
    return limb ? limb->transform() : nullptr;
}

void StickmanEnemy::Awake() {
    Initialize();
}

// The flag is set before the work starts, so handlers and routines are registered at most once
// however often this is called. It also means that an enemy with an incomplete figure is not tried
// again: it gets no health, gun, subscriptions or routines.
void StickmanEnemy::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    if (!physicsAnimation)
        physicsAnimation = gameObject()->GetComponentInChildren<StickmanPhysicsAnimation>(true);
    if (!stickmanWeaponIK)
        stickmanWeaponIK = gameObject()->GetComponentInChildren<StickmanWeaponIK>(true);
    if (!physicsAnimation || !physicsAnimation->physicsController ||
        !physicsAnimation->animationController) {
        Log::Error("StickmanEnemy on \"" + gameObject()->name() +
                   "\" has no complete figure (physicsAnimation); it cannot stand or be hurt");
        return;
    }
    // Goes through setHealth so that the healthbar starts out full as well.
    setHealth(maxHealth);

    physicsAnimation->Initialize();
    physicsAnimation->useAutoGrab = false;
    physicsAnimation->stickmanWeaponIK = stickmanWeaponIK.get();
    StickmanPhysicsController* physics = physicsController();
    for (const Ref<StickmanPhysicsLimb>& limb : physics->physicsLimbs)
        if (limb) limb->gameObject()->setLayer(static_cast<int>(limbsLayer));
    // An enemy is a physics figure from the start: the ragdoll stands where the skeleton does.
    physicsAnimation->CloneToAnimationLimbs();
    physics->ShowAllGraphics(true);

    if (weaponType != StickmanEnemyWeaponType::None)
        EquipWeapon(useCustomSettings ? &enemyWeaponCustomSettings : nullptr);
    // A gun that could not be mounted leaves an unarmed enemy, not a half-armed one.
    if (!enemyWeapon) {
        // Clearing the type matters beyond the gun: HealthChanged and RandomAnimations test it, so
        // an enemy whose gun failed to mount still shows shock and idle animations.
        weaponType = StickmanEnemyWeaponType::None;
        if (stickmanWeaponIK) stickmanWeaponIK->doUpdateIK = false;
        physicsAnimation->useWeaponIK = false;
    }
    physicsAnimation->animationController->ShowAllGraphics(false);

    physics->OnLimbCollisionDamage.Subscribe(this, &StickmanEnemy::OnLimbCollisionDamage);
    physics->OnLimbBulletDamage.Subscribe(this, &StickmanEnemy::OnLimbBulletDamage);
    physics->OnLimbOtherDamage.Subscribe(this, &StickmanEnemy::OnLimbOtherDamage);
    physics->OnLimbCollision.Subscribe(this, &StickmanEnemy::OnLimbCollision);
    // The controller and the gun are remembered as they were at subscription, so OnDestroy
    // unsubscribes from those same objects even if the figure or enemyWeapon points elsewhere by
    // then.
    subscribedController_ = physics;
    if (enemyWeapon) {
        enemyWeapon->OnWeaponJointBreak.Subscribe(this, &StickmanEnemy::OnWeaponJointBreak);
        subscribedWeapon_ = enemyWeapon;
    }
    GameEvents::RegisterEvent(GameEvent::on_start_gameplay,
                              GameAction::Bind(this, &StickmanEnemy::OnPlayerJump));
    // Must directly follow the registration: lastEventID names the latest one, so another
    // registration in between would make OnDestroy remove the wrong handler.
    jumpEventID_ = GameEvents::lastEventID();

    StartRoutine(StabilizeLimbs());
    StartRoutine(RandomAnimations());
}

// May leave enemyWeapon null, and Initialize takes that as the sign of an unarmed enemy. Null
// settings mean that no custom settings apply.
void StickmanEnemy::EquipWeapon(const EnemyWeaponCustomSettings* customSettings) {
    if (weaponType == StickmanEnemyWeaponType::None) return;
    if (!stickmanWeaponIK) {
        Log::Error("StickmanEnemy on \"" + gameObject()->name() +
                   "\" carries a gun but has no StickmanWeaponIK; it stays unarmed");
        return;
    }
    enemyWeapon =
        stickmanWeaponIK->InitializeWeapon(weaponType, customSettings, physicsAnimation.get());
}

// Works after a set-up that stopped halfway too: an event ID of 0 means nothing was registered,
// and empty references are skipped.
void StickmanEnemy::OnDestroy() {
    if (jumpEventID_ != 0) GameEvents::UnregisterEvent(jumpEventID_);
    jumpEventID_ = 0;
    if (StickmanPhysicsController* physics = subscribedController_.get()) {
        physics->OnLimbCollisionDamage.Unsubscribe(this, &StickmanEnemy::OnLimbCollisionDamage);
        physics->OnLimbBulletDamage.Unsubscribe(this, &StickmanEnemy::OnLimbBulletDamage);
        physics->OnLimbOtherDamage.Unsubscribe(this, &StickmanEnemy::OnLimbOtherDamage);
        physics->OnLimbCollision.Unsubscribe(this, &StickmanEnemy::OnLimbCollision);
    }
    if (EnemyWeapon* weapon = subscribedWeapon_.get())
        weapon->OnWeaponJointBreak.Unsubscribe(this, &StickmanEnemy::OnWeaponJointBreak);
    subscribedController_ = nullptr;
    subscribedWeapon_ = nullptr;
}

// The damage handlers all change health through here, so the bar, the shock and death follow from
// one place. The value is not clamped and may fall below 0.
void StickmanEnemy::setHealth(float value) {
    health_ = value;
    HealthChanged();
}

void StickmanEnemy::HealthChanged() {
    if (health_ <= 0.0f && alive()) {
        // The state changes before Death runs, so whatever Death calls already finds the enemy
        // dead.
        stickmanEnemyState = StickmanEnemyState::dead;
        Death();
    } else if (health_ > 0.0f && healthbar) {
        // The bar takes a fraction, 0.25 for 25 of 100; a maxHealth of 0 shows as empty and avoids
        // the division.
        healthbar->SetValue(maxHealth > 0.0f ? health_ / maxHealth : 0.0f);
    }
    // Tested on each health change, not just when the half is crossed: with maxHealth 100, an
    // unarmed enemy reacts at 50 and again at 40, but not at 51.
    if (health_ <= 0.5f * maxHealth && weaponType == StickmanEnemyWeaponType::None) PlayShock();
}

void StickmanEnemy::PlayShock() {
    if (!physicsAnimation) return;
    physicsAnimation->PlayNonPhysicsAnimation("enemy_shock_0", 0.1f);
    physicsAnimation->PlayJointsFrequencyAnimation(JointsFrequencyState::weak_3_joint, 0.1f);
}

// One time stamp serves all limbs, so several hits at once give a single scream. With a
// screamDelay of 1 and a scream at 10.0, a hit at 10.4 stays silent and one at 11.0 is heard. The
// stamp is set even when there is no EffectsManager to play the sound.
void StickmanEnemy::Scream() {
    const float now = Time::time();
    if (now < lastScreamTime + screamDelay) return;
    lastScreamTime = now;
    if (EffectsManager* effects = EffectsManager::instance())
        effects->PlaySoundOnce(effects->GetPlayerRandomScreamSoundName(), Random::Range(0.1f, 0.3f),
                               Random::Range(0.9f, 1.7f), 0.0f);
}

void StickmanEnemy::SummonDust(const glm::vec3& point, const glm::vec3& normal) {
    if (EffectsManager* effects = EffectsManager::instance())
        effects->SummonParticle<DustParticle>(point,
                                              Mathf::FromToRotation(glm::vec3(1, 0, 0), normal));
}

void StickmanEnemy::OnLimbCollisionDamage(const CollisionDamageArgs& args,
                                          StickmanPhysicsLimb* /*limb*/) {
    // A computed collision damage of 10 takes 15 health.
    const float a = PhysicsUtils::GetDamageByCollision(args.collision) * kCollisionDamage;
    setHealth(health_ - a);
    StickmanPhysicsController* physics = physicsController();
    const float threshold =
        physics ? physics->collisionDamageParameters.minCollisionDamageThreshold : 0.0f;
    // The threshold decides only about the scream; the health is already gone. Coming after
    // setHealth, the test also keeps a killing blow silent.
    if (alive() && a > threshold) Scream();
    if (!args.collision.contacts.empty())
        SummonDust(args.collision.contacts.front().point, args.collision.contacts.front().normal);
}

void StickmanEnemy::OnLimbCollision(const Collision& /*collision*/, StickmanPhysicsLimb* /*limb*/,
                                    LimbCollisionDamage damage) {
    // A damagePercent of exactly -1 marks a contact that costs no health here. Other values let
    // the damage through as it stands, without a scale factor.
    if (damage.damagePercent == -1.0f) return;
    setHealth(health_ - damage.damage);
}

void StickmanEnemy::OnLimbBulletDamage(const BulletDamageArgs& args,
                                       StickmanPhysicsLimb* /*limb*/) {
    // Screams before the health is taken, unlike the collision handler, so the shot that kills can
    // still be heard.
    if (alive()) Scream();
    setHealth(health_ - args.damage * kBulletDamage);
}

void StickmanEnemy::OnLimbOtherDamage(const OtherDamageArgs& args, StickmanPhysicsLimb* /*limb*/) {
    // The arguments are told apart by their concrete type. A kind that is neither saw nor
    // explosion costs no health, yet a living enemy still screams.
    if (const CircularSawCollisionArgs* saw = args.As<CircularSawCollisionArgs>()) {
        setHealth(health_ - saw->damage * kOtherDamage);
        if (!saw->collision.contacts.empty())
            SummonDust(saw->collision.contacts.front().point,
                       saw->collision.contacts.front().normal);
    } else if (const ExplosionDamageArgs* explosion = args.As<ExplosionDamageArgs>()) {
        setHealth(health_ - explosion->damage * kOtherDamage);
    }
    if (alive()) Scream();
}

// Picks the limbs that come loose, with u as the draw that decides whether any do: at a chance of
// 0.3, u must be at least 0.7. The result holds indices in ascending order and is empty when
// nothing splits.
std::vector<int> StickmanEnemy::LimbsToSplit(float chance, float percent, int limbCount, float u) {
    // The draw includes 1, so without this a chance of 0 would still split now and then.
    if (!(chance > 0.0f) || limbCount <= 0) return {};
    if (u < 1.0f - chance) return {};
    // The percentage is the share that stays attached, so 1 keeps every limb and 0 loosens them
    // all. With 10 limbs and 0.25, the product 2.5 rounds to 2 in the default rounding mode, which
    // leaves 8 loose.
    const int kept = static_cast<int>(std::nearbyint(
        std::clamp(percent * static_cast<float>(limbCount), 0.0f, static_cast<float>(limbCount))));
    std::vector<int> loose(limbCount);
    std::iota(loose.begin(), loose.end(), 0);
    // Each pass takes one kept limb out of the list. The bound limbCount - i matches the list's
    // shrinking size, so no limb is drawn twice.
    for (int i = 0; i < kept; ++i) loose.erase(loose.begin() + Random::Range(0, limbCount - i));
    return loose;
}

// A limb comes loose by losing its own hinge. Empty entries and limbs without a hinge still count
// in the draw but are passed over here, so fewer may come off than were picked.
void StickmanEnemy::SplitLimbs() {
    StickmanPhysicsController* physics = physicsController();
    if (!physics) return;
    const std::vector<Ref<StickmanPhysicsLimb>>& limbs = physics->physicsLimbs;
    for (int index : LimbsToSplit(chanceToSplitLimbs, splitLimbsPercent,
                                  static_cast<int>(limbs.size()), Random::value()))
        if (StickmanPhysicsLimb* limb = limbs[index].get())
            if (HingeJoint* joint = limb->hj.get()) Destroy(joint);
}

// Reached from HealthChanged as the state turns dead. The object outlives this call: the limbs
// fade and DestroyAfter removes it later, so the game controller is handed an enemy that still
// exists.
void StickmanEnemy::Death() {
    if (healthbar) healthbar->ShowHealthbar(false);
    SplitLimbs();
    EffectsManager* effects = EffectsManager::instance();
    if (effects) {
        effects->PlaySoundOnce("bone-crack", 0.5f, Random::Range(0.6f, 1.0f), 0.0f);
        effects->PlaySoundOnce("death-splat", 0.5f, Random::Range(0.6f, 1.0f), 0.0f);
    }
    Transform* head = PhysicsLimb("head");
    if (effects && head) {
        glm::vec2 r = Random::insideUnitCircle();
        // Folding y upward keeps the icon in the half circle above the head, and normalizing fixes
        // its distance at 1.2. A draw of (-0.6, -0.8) becomes (-0.6, 0.8) and an offset of (-0.72,
        // 0.96); a zero draw, which has no direction, goes straight up.
        r.y = std::abs(r.y);
        r = glm::length(r) > 0.0f ? glm::normalize(r) : glm::vec2(0.0f, 1.0f);
        effects->SummonFloatingIcon("EnemyDeathIcon", head,
                                    head->position() + glm::vec3(r, 0.0f) * 1.2f, glm::vec3(0.0f),
                                    TargetRelativeOffset::world);
    }
    if (StickmanPhysicsController* physics = physicsController())
        for (const Ref<StickmanPhysicsLimb>& limb : physics->physicsLimbs)
            if (limb)
                limb->DestroyColorAnimation(Color(0, 0, 0, 0), limbsDissapearDelay,
                                            limbsDissapearTime);
    StartRoutine(DestroyAfter(destroyDelay()));
    if (GameControllerBase* controller = GameControllerBase::instance())
        controller->OnEnemyDeath(this);
}

Routine StickmanEnemy::DestroyAfter(float seconds) {
    co_await WaitSeconds(seconds);
    Destroy(gameObject());
}

void StickmanEnemy::OnWeaponJointBreak() {
    EnemyWeapon* weapon = enemyWeapon.get();
    // useWeaponIK is read here before it is cleared below, so when further joints of the same gun
    // break, the icon does not appear again.
    if (physicsAnimation && physicsAnimation->useWeaponIK && alive() && weapon)
        if (EffectsManager* effects = EffectsManager::instance()) {
            const glm::vec2 p = Random::insideUnitCircle();
            const glm::vec2 q = Random::insideUnitCircle();
            // The icon starts up to 2 units to either side of the gun and up to 2 above it; the
            // absolute values keep both vectors from pointing down.
            effects->SummonFloatingIcon(
                "WeaponLoseIcon", weapon->transform(),
                weapon->transform()->position() + glm::vec3(2.0f * q.x, 2.0f * std::abs(q.y), 0),
                glm::vec3(0.5f * p.x, 0.5f * std::abs(p.y), 0.0f), TargetRelativeOffset::local);
        }
    if (physicsAnimation) physicsAnimation->useWeaponIK = false;
    PlayShock();
    if (weapon && weapon->rb) weapon->rb->setMass(1.0f);
}

void StickmanEnemy::OnPlayerJump() {
    playerJumped_ = true;
}

// Infinity stands for a missing player or spine, so a comparison with a trigger radius comes out
// as too far away.
float StickmanEnemy::DistanceToPlayer() const {
    StickmanPlayer* player = StickmanPlayer::instance();
    Transform* theirs = player ? player->PhysicsLimb("spine0") : nullptr;
    Transform* ours = PhysicsLimb("spine0");
    if (!theirs || !ours) return Mathf::Infinity;
    return glm::distance(theirs->position(), ours->position());
}

void StickmanEnemy::Update() {
    EnemyWeapon* weapon = enemyWeapon.get();
    if (!weapon) return;
    if (!playerJumped_) {
        // Repeated each frame until play starts, since gravity or the joints could otherwise set
        // the gun moving again; the return also keeps it from firing.
        if (weapon->rb) weapon->rb->setVelocity(glm::vec3(0.0f));
        return;
    }
    // The order matters: ShootInput is not called for a dead enemy. What follows only chooses the
    // sound of a shot that ShootInput has reported.
    if (!alive() || !weapon->ShootInput()) return;
    if (weaponType != StickmanEnemyWeaponType::Pistol &&
        weaponType != StickmanEnemyWeaponType::Rifle)
        return;
    GameControllerBase* controller = GameControllerBase::instance();
    // With no controller, or in a game of type none, shots play at 0.01 to 0.03 volume instead of
    // 0.075 to 0.15.
    const bool quiet = !controller || controller->GetGameType() == GameType::none;
    if (EffectsManager* effects = EffectsManager::instance())
        effects->PlaySoundOnce("rifle-shot-2",
                               quiet ? Random::Range(0.01f, 0.03f) : Random::Range(0.075f, 0.15f),
                               Random::Range(0.8f, 1.2f), 0.0f);
}

// Holds the ragdoll at rest by clearing its speeds once per frame for one second of game time,
// about 60 passes at 60 frames per second. Limbs lost in the meantime are skipped.
Routine StickmanEnemy::StabilizeLimbs() {
    float t = 0.0f;
    while (t < 1.0f) {
        if (StickmanPhysicsController* physics = physicsController())
            for (const Ref<StickmanPhysicsLimb>& limb : physics->physicsLimbs)
                if (limb && limb->rb) {
                    limb->rb->setVelocity(glm::vec3(0.0f));
                    limb->rb->setAngularVelocity(glm::vec3(0.0f));
                }
        t += Time::deltaTime();
        co_await NextFrame();
    }
}

Routine StickmanEnemy::RandomAnimations() {
    if (!showRandomAnimations) co_return;
    float t = 0.0f;
    while (true) {
        // The clock runs at double speed while the player is near, so a delay of 4 s passes in 2.
        // The distance is measured anew each frame, and the rate changes as the player comes and
        // goes.
        t += Time::deltaTime() * (DistanceToPlayer() < animationZoneTriggerRadius ? 2.0f : 1.0f);
        if (t >= randomAnimationsDelay) {
            // The chance is drawn once per elapsed delay, and the clock restarts whether or not an
            // animation plays, so a failed draw waits a full delay for the next.
            if (weaponType == StickmanEnemyWeaponType::None && !randomAnimationsNames.empty() &&
                Random::value() <= randomAnimationChance && physicsAnimation && alive()) {
                const int pick = Random::Range(0, static_cast<int>(randomAnimationsNames.size()));
                physicsAnimation->PlayNonPhysicsAnimation(randomAnimationsNames[pick], 0.0f);
            }
            // Switching the option off takes effect when the current delay runs out and ends the
            // routine for good; switching it on again does not revive it.
            if (!showRandomAnimations) co_return;
            t = 0.0f;
        }
        co_await NextFrame();
    }
}
