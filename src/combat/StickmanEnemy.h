#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "combat/EnemyWeapon.h"
#include "combat/EnemyWeaponCustomSettings.h"
#include "combat/StickmanEnemyState.h"
#include "combat/StickmanEnemyWeaponType.h"
#include "combat/StickmanWeaponIK.h"
#include "combat/WorldHealthbar.h"
#include "game/IEnemyFigure.h"
#include "game/ILevelRestartable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/Layers.h"
#include "stickman/BulletDamageArgs.h"
#include "stickman/CollisionDamageArgs.h"
#include "stickman/LimbCollisionDamage.h"
#include "stickman/OtherDamageArgs.h"
#include "stickman/StickmanPhysicsAnimation.h"

class StickmanPhysicsController;
class StickmanPhysicsLimb;
struct Collision;

// An enemy of a killer level: a ragdoll standing on its own from the start, unarmed or with a
// gun it aims at the player and fires once the player has jumped. Hits lower its health; at
// zero it may come apart, a skull rises, it fades and is removed, and the level is told.
class StickmanEnemy : public Component, public IEnemyFigure, public ILevelRestartable {
public:
    Ref<StickmanPhysicsAnimation> physicsAnimation;
    Ref<StickmanWeaponIK> stickmanWeaponIK;
    Ref<EnemyWeapon> enemyWeapon;
    Ref<WorldHealthbar> healthbar;
    StickmanEnemyWeaponType weaponType = StickmanEnemyWeaponType::None;
    StickmanEnemyState stickmanEnemyState = StickmanEnemyState::alive;
    float maxHealth = 1.0f;
    bool useCustomSettings = false;
    EnemyWeaponCustomSettings enemyWeaponCustomSettings;
    float chanceToSplitLimbs = 0.3f;
    float splitLimbsPercent = 0.7f;
    float limbsDissapearDelay = 3.0f;
    float limbsDissapearTime = 3.0f;
    std::vector<std::string> randomAnimationsNames;
    bool showRandomAnimations = true;
    float randomAnimationsDelay = 5.0f;
    float randomAnimationChance = 0.8f;
    float animationZoneTriggerRadius = 7.5f;
    float lastScreamTime = std::numeric_limits<float>::lowest();
    float screamDelay = 1.0f;
    // The ragdoll's limbs go onto this layer, so that guns and lines of sight can tell the
    // enemies' limbs from the player's.
    static constexpr Layer limbsLayer = Layer::EnemyLimb;

    template <class V>
    void Fields(V& v) {
        v("physicsAnimation", physicsAnimation);
        v("stickmanWeaponIK", stickmanWeaponIK);
        v("healthbar", healthbar);
        v("weaponType", weaponType);
        v("maxHealth", maxHealth);
        v("useCustomSettings", useCustomSettings);
        v("enemyWeaponCustomSettings", enemyWeaponCustomSettings);
        v("chanceToSplitLimbs", chanceToSplitLimbs);
        v("splitLimbsPercent", splitLimbsPercent);
        v("limbsDissapearDelay", limbsDissapearDelay);
        v("limbsDissapearTime", limbsDissapearTime);
        v("randomAnimationsNames", randomAnimationsNames);
        v("showRandomAnimations", showRandomAnimations);
        v("randomAnimationsDelay", randomAnimationsDelay);
        v("randomAnimationChance", randomAnimationChance);
        v("animationZoneTriggerRadius", animationZoneTriggerRadius);
        v("screamDelay", screamDelay);
    }

    float health() const { return health_; }
    void setHealth(float value);
    float destroyDelay() const { return limbsDissapearTime + limbsDissapearDelay + 0.05f; }
    bool alive() const { return stickmanEnemyState == StickmanEnemyState::alive; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Initialize();
    void EquipWeapon(const EnemyWeaponCustomSettings* customSettings);
    // Between the two figures' ragdoll hips; infinite without a player.
    float DistanceToPlayer() const;

    void OnLimbCollisionDamage(const CollisionDamageArgs& args, StickmanPhysicsLimb* limb);
    void OnLimbBulletDamage(const BulletDamageArgs& args, StickmanPhysicsLimb* limb);
    void OnLimbOtherDamage(const OtherDamageArgs& args, StickmanPhysicsLimb* limb);
    void OnLimbCollision(const Collision& collision, StickmanPhysicsLimb* limb,
                         LimbCollisionDamage damage);
    void OnWeaponJointBreak();
    void OnPlayerJump();

    // The indices of the limbs a death sets loose, for a figure of `limbCount` limbs and the
    // chance draw `u` (0..1, both ends possible). None at a chance of 0.
    static std::vector<int> LimbsToSplit(float chance, float percent, int limbCount, float u);

    // IEnemyFigure
    bool playerJumped() const override { return playerJumped_; }
    void setPlayerJumped(bool jumped) override { playerJumped_ = jumped; }
    Transform* PhysicsLimb(const std::string& name) const override;

    // ILevelRestartable: a new attempt waits for its jump before the guns fire again.
    void OnLevelRestart() override { playerJumped_ = false; }

private:
    void HealthChanged();
    void Death();
    void SplitLimbs();
    void Scream();
    void SummonDust(const glm::vec3& point, const glm::vec3& normal);
    void PlayShock();
    StickmanPhysicsController* physicsController() const;
    Routine StabilizeLimbs();
    Routine RandomAnimations();
    Routine DestroyAfter(float seconds);

    float health_ = 0.0f;
    bool playerJumped_ = false;
    bool initialized_ = false;
    std::uint32_t jumpEventID_ = 0;
    Ref<StickmanPhysicsController> subscribedController_;
    Ref<EnemyWeapon> subscribedWeapon_;
};
