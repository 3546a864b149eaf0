#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/ILevelPlayer.h"
#include "game/ILevelSoundPlayer.h"
#include "game/IRunZoneTrigger.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "player/CameraFollow.h"
#include "player/FigureDeepFall.h"
#include "player/FigureRest.h"
#include "player/IPlayerEquipmentHolder.h"
#include "player/IPlayerHealthDisplay.h"
#include "player/IPlayerWeaponSystem.h"
#include "player/JumpDirectionArrow.h"
#include "player/JumpEventParams.h"
#include "player/RunJumpDirectionArrow.h"
#include "player/RunStartEventParams.h"
#include "player/StickmanMotionStartType.h"
#include "player/StickmanPlayerState.h"
#include "stickman/BulletDamageArgs.h"
#include "stickman/CollisionDamageArgs.h"
#include "stickman/HingeJointSettingsHolder.h"
#include "stickman/IStickmanPlayer.h"
#include "stickman/OtherDamageArgs.h"
#include "stickman/StickmanPhysicsAnimation.h"

class EffectsManager;
class StickmanAnimationController;
class StickmanPhysicsController;
class StickmanPhysicsLimb;
class Transform;

// Makes one ragdoll figure the player's: the controls' three input events start its motion and
// its run-jump, its damage reports become lost health (with the player's protections), it
// screams, and at death it comes apart and tells the level controller. One per level scene.
//
// The scene's player is `StickmanPlayer::instance()`: the one created last that still exists,
// else the first found among the scene's objects; null when the scene has none.
class StickmanPlayer : public Component, public ILevelPlayer, public IStickmanPlayer {
public:
    static StickmanPlayer* instance();

    StickmanPlayerState playerState = StickmanPlayerState::alive;
    StickmanMotionStartType motionStartType = StickmanMotionStartType::jump_from_position;
    Ref<StickmanPhysicsAnimation> physicsAnimationController;
    Ref<IPlayerEquipmentHolder> equipmentHolder;
    Ref<IPlayerWeaponSystem> playerWeaponSystem;
    Ref<CameraFollow> playerCamera;
    float airTorqueForce = 500.0f;
    float groundTorqueForce = 50.0f;
    float abilityRotationForcePercent = 1.0f;  // scales the spin of the rotation buttons
    float jumpForce = 400.0f;
    float defaultJumpFromPositionForce = 300.0f;
    float abilityJumpForcePercent = 1.0f;
    glm::vec2 minMaxRunAnimationSpeed{1.0f, 1.0f};
    float runInputSpeed = 0.0f;
    float abilityHealthPercent = 1.0f;
    float maxHealth = 1.0f;

    static constexpr float damageNormalizer = 0.001f;
    static constexpr float collisionDamageModifier = 2.0f;
    static constexpr float bulletDamageModifier = 25.0f;

    // Written by the outfit from the worn items; 0 means no protection.
    float collisionDamageOutfitProtectionPercent = 0.0f;
    float bulletDamageOutfitProtectionPercent = 0.0f;
    float agilityPercent = 0.0f;  // kept for the outfit, not read here
    float abilityProtectionPercent = 1.0f;
    // The share of the damage left at full outfit protection.
    float maxCollisionDamageReducted = 0.2f;
    float maxBulletDamageReducted = 0.2f;
    Ref<JumpDirectionArrow> jumpDirectionArrow;
    Ref<IRunZoneTrigger> runZoneTrigger;
    Ref<RunJumpDirectionArrow> runJumpDirectionArrow;
    float playerWeaponUseDelay = 10.0f;
    float playerWeaponSlowmotionTime = 6.0f;
    float chanceToSplitLimbs = 1.0f;
    float splitLimbsPercent = 0.7f;
    // Game-time stamps of the last sounds; the first hit always sounds.
    float lastScreamTime = std::numeric_limits<float>::lowest();
    float screamDelay = 0.5f;
    float lastImpactSoundTime = std::numeric_limits<float>::lowest();
    float impactSoundDelay = 0.5f;
    // Where the figure's sounds play; the effects manager when unset.
    Ref<ILevelSoundPlayer> soundPlayer;

    template <class V>
    void Fields(V& v) {
        v("motionStartType", motionStartType);
        v("physicsAnimationController", physicsAnimationController);
        v("equipmentHolder", equipmentHolder);
        v("playerWeaponSystem", playerWeaponSystem);
        v("playerCamera", playerCamera);
        v("airTorqueForce", airTorqueForce);
        v("groundTorqueForce", groundTorqueForce);
        v("jumpForce", jumpForce);
        v("defaultJumpFromPositionForce", defaultJumpFromPositionForce);
        v("minMaxRunAnimationSpeed", minMaxRunAnimationSpeed);
        v("maxHealth", maxHealth);
        v("maxCollisionDamageReducted", maxCollisionDamageReducted);
        v("maxBulletDamageReducted", maxBulletDamageReducted);
        v("jumpDirectionArrow", jumpDirectionArrow);
        v("runZoneTrigger", runZoneTrigger);
        v("runJumpDirectionArrow", runJumpDirectionArrow);
        v("playerWeaponUseDelay", playerWeaponUseDelay);
        v("playerWeaponSlowmotionTime", playerWeaponSlowmotionTime);
        v("chanceToSplitLimbs", chanceToSplitLimbs);
        v("splitLimbsPercent", splitLimbsPercent);
        v("screamDelay", screamDelay);
        v("impactSoundDelay", impactSoundDelay);
    }

    float health() const { return _health; }
    // At or below 0 while alive the figure dies (once); the HUD's bar follows either way.
    void setHealth(float value);

    void Awake() override;
    void Start() override { Initialize(); }
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The first frame: outfit, full health, equipment, camera on the animated hips, arrows.
    void Initialize();

    void OnStartMotion();
    void ApplyAbilities();
    void OnJumpInput(JumpEventParams params);
    // The jump button is held: the standing figure gathers for the leap.
    void GatherForJump();
    // The standing jump's take-off frame: the ragdoll is launched and gameplay starts.
    void JumpCallback() override;
    void OnRunStartInput(RunStartEventParams params);
    void OnRunJumpInput(JumpEventParams params);
    // `direction` -1 spins counter-clockwise, 1 clockwise (reversed while holding on).
    void ApplyPhysicsTorque(int direction);
    void ActivateStunt(const std::string& stuntName);
    void RunJumpInput(RunStartEventParams params);
    // A standing jump towards the pointer.
    void GetJumpInput();

    void OnLimbCollisionDamage(const CollisionDamageArgs& args, StickmanPhysicsLimb* limb);
    void OnLimbBulletDamage(const BulletDamageArgs& args, StickmanPhysicsLimb* limb);
    void OnLimbOtherDamage(const OtherDamageArgs& args, StickmanPhysicsLimb* limb);

    // ILevelPlayer
    void ResetPlayer() override;
    void ShowWeapon() override;
    void HideWeapon() override;
    void ShowPhysicsWeapon(bool show) override;
    bool isActivatedWeapon() const override;
    void DeactivatePlayerWeapon() override;

    // The animated skeleton's limb of that name ("spine0", "rleg3", ...); null when missing.
    Transform* AnimatedLimb(const std::string& name) const;
    // The ragdoll's limb of that name; null when missing.
    Transform* PhysicsLimb(const std::string& name) const;

    StickmanPhysicsController* physicsController() const;
    StickmanAnimationController* animationController() const;

private:
    // A limb set loose at death, with what it takes to join it again as it was.
    struct SplitJoint {
        Ref<StickmanPhysicsLimb> limb;
        HingeJointSettingsHolder settings;
        // The limb's turn against the body it hangs from when the hinge stands at zero.
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    void OnDeath();
    void SplitLimbs();
    // Joins the limbs set loose at death again, each first put back where its hinge holds it
    // at rest, so the next life's figure is whole.
    void RejoinSplitLimbs();
    static void Rejoin(const SplitJoint& split);
    void PlayScream();
    void PlayImpactSound();
    // A random sound of the kind `randomName` picks, at most once per `delay` of game time.
    void PlayThrottledSound(float& lastTime, float delay,
                            std::string (EffectsManager::*randomName)(), float minPitch,
                            float maxPitch);
    void SummonDust(const glm::vec3& point, const glm::vec3& normal);
    void SetCameraTarget(Transform* target);
    void InitializeOutfit();
    void EquipAnimationController();

    ILevelSoundPlayer* Sounds();

protected:
    // The figure the scene's controls and screens drive from now on.
    static void SetInstance(StickmanPlayer* player) { instance_ = player; }
    virtual float BoneCrackVolume() const { return 0.5f; }

private:
    float _health = 0.0f;
    FigureRest rest_;
    FigureDeepFall deepFall_;
    std::uint32_t startMotionEventID_ = 0;
    bool inputSubscribed_ = false;
    Ref<StickmanPhysicsController> subscribedController_;
    Ref<IPlayerHealthDisplay> healthDisplay_;
    std::vector<SplitJoint> splitJoints_;

    static inline Ref<StickmanPlayer> instance_;
};
