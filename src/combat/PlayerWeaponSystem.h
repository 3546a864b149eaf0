#pragma once

#include <vector>

#include "combat/PlayerWeapon.h"
#include "platform/animation/LimbSolver2D.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/routines/Routine.h"
#include "player/IPlayerWeaponSystem.h"
#include "player/StickmanPlayer.h"
#include "stickman/StickmanLimbPhysicsMotionInfo.h"
#include "stickman/StickmanPhysicsAnimation.h"

// The player's weapon mode: a few real seconds of deep slow motion in which the animated
// skeleton stands in for the hidden ragdoll, holds the gun out along an aim the player turns
// with two buttons, and the gun fires by itself. Afterwards the ragdoll goes on with part of
// the speed it had, the less the longer the mode lasted in game time.
class PlayerWeaponSystem : public Component, public IPlayerWeaponSystem {
public:
    static constexpr float weaponTimeScale = 0.05f;
    static constexpr float keptSpeed = 0.75f;  // of the ragdoll's speed, on leaving at once

    Ref<StickmanPlayer> player;
    Ref<StickmanPhysicsAnimation> physicsAnimationController;
    bool isActivatedWeapon_ = false;
    bool isRunningPlayerWeapon = false;
    Ref<Transform> armsIKHolder;
    std::vector<Ref<Transform>> resetGroup;
    Ref<Transform> head;
    Ref<Transform> rarmIK;
    Ref<Transform> larmIK;
    // The two-bone solvers of the animated arms, run right after the skeleton is put onto the
    // ragdoll so that the aim, not the ragdoll's arms, has the last word.
    Ref<LimbSolver2D> rarmSolver;
    Ref<LimbSolver2D> larmSolver;
    // Where the rig rides: the holder on the animated chest, each gun in a hand. Set, the
    // objects are moved there when the figure is made, keeping their local placement.
    Ref<Transform> armsIKHolderParent;
    Ref<Transform> weaponHand;
    Ref<Transform> physicsWeaponHand;
    glm::vec3 armsIKHolderStartPosition{0.368f, 0.0f, 0.0f};
    float maxArmsRadius = 1.3f;
    float rotationSpeed = 7.0f;  // degrees of target angle per frame while a button is held
    float rotationSmoothDampTime = 0.2f;  // s of real time
    float headRotationOffset = 270.0f;
    std::vector<StickmanLimbPhysicsMotionInfo> onEnterWeaponModeMotionInfo;
    Ref<PlayerWeapon> playerWeapon;
    Ref<PlayerWeapon> playerPhysicsModelWeapon;
    // +1 while the right aim button is held (turns clockwise), -1 for the left, 0 otherwise.
    int rotationDirection = 0;
    float targetRotationAngleSmoothDamp = 0.0f;
    float targetRotationAngle = 0.0f;
    float currentRotationAngle = 0.0f;
    RoutineHandle backSwitchCoroutine = 0;
    float slowmotionTime = 8.0f;  // s of game time after which no speed is given back
    float slowmotionStartTime = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("player", player);
        v("physicsAnimationController", physicsAnimationController);
        v("armsIKHolder", armsIKHolder);
        v("resetGroup", resetGroup);
        v("head", head);
        v("rarmIK", rarmIK);
        v("larmIK", larmIK);
        v("rarmSolver", rarmSolver);
        v("larmSolver", larmSolver);
        v("armsIKHolderParent", armsIKHolderParent);
        v("weaponHand", weaponHand);
        v("physicsWeaponHand", physicsWeaponHand);
        v("armsIKHolderStartPosition", armsIKHolderStartPosition);
        v("maxArmsRadius", maxArmsRadius);
        v("rotationSpeed", rotationSpeed);
        v("rotationSmoothDampTime", rotationSmoothDampTime);
        v("headRotationOffset", headRotationOffset);
        v("playerWeapon", playerWeapon);
        v("playerPhysicsModelWeapon", playerPhysicsModelWeapon);
        v("slowmotionTime", slowmotionTime);
    }

    void Awake() override;

    // Enters weapon mode, unless it runs already, another slow motion runs or a hand holds on.
    void ActivatePlayerWeapon1();
    void UpdateWeapon() override;
    // The share of the ragdoll's speed given back on leaving now.
    float ReturnFactor() const;
    // The speed factor of leaving after `gameSeconds` of weapon mode.
    float ReturnFactorAfter(float gameSeconds) const;

    // IPlayerWeaponSystem
    bool isActivatedWeapon() const override { return isActivatedWeapon_; }
    void DeactivatePlayerWeapon() override;
    void ResetTransformGroup() override;
    void ShowWeapon() override;
    void HideWeapon() override;
    void ShowPhysicsWeapon(bool show) override;

private:
    Routine BackSwitchAfter(float realSeconds);
    Routine RestorePhysicsAnimationAfter(float realSeconds);
    void SolveArms();
    static void SetWeaponActive(PlayerWeapon* weapon, bool active);
};
