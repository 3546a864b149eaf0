#pragma once

#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "stickman/IStickmanWeaponIK.h"
#include "stickman/JointsFrequencyState.h"
#include "stickman/StickmanSkeletonUtils.h"

class StickmanAnimationController;
class StickmanAnimationLimb;
class StickmanPhysicsController;
class StickmanPhysicsLimb;
class StickmanSkeletonLimb;

// Joins a figure's two halves. Before the first jump only the animated skeleton shows and
// moves; at take-off the ragdoll is switched on where the animated limbs are and pushed, and
// from then on every frame its joints are steered towards the animated angles, so the ragdoll
// acts out whatever the animation plays while gravity, contacts and damage act on it.
class StickmanPhysicsAnimation : public Component {
public:
    Ref<StickmanAnimationController> animationController;
    Ref<StickmanPhysicsController> physicsController;
    // The figure's gun aiming, when it holds a gun.
    Ref<IStickmanWeaponIK> stickmanWeaponIK;
    ConnectedLimbs connectedLimbs;
    ConnectedSpecializedLimbs connectedSpecializedLimbs;
    bool usePhysicsAnimation = true;
    bool useJointsInfoAnimation = true;
    bool useDynamicJointsFrequency = true;
    bool useAutoGrab = true;
    bool useWeaponIK = true;
    // The standing jump asked for, applied at the animation's take-off.
    glm::vec2 savedJumpDirection{0.0f};
    float savedJumpForce = 0.0f;
    glm::vec3 animationControllerStartPosition{0.0f};

    // Once, by the figure's owner (player or enemy) when it is made.
    void Initialize();
    void Update() override;
    void LateUpdate() override;
    void StepAnimation();
    void MatchJointAngle();
    // The (animated, ragdoll) pair of that name; (null, null) when absent.
    std::pair<StickmanAnimationLimb*, StickmanPhysicsLimb*> GetLimbsPair(
        const std::string& name) const;
    std::pair<StickmanSkeletonLimb*, StickmanSkeletonLimb*> GetSkeletonLimbsPair(
        const std::string& name) const;

    // `runForce` is the player's business; the run itself is only an animation.
    void StartRun(float runForce);
    // Starts the standing jump; the push follows at the animation's take-off (JumpCallback).
    void JumpFromPosition(glm::vec2 jumpDirection, float jumpForce);
    void JumpCallback();
    // Launches at once with 500 times `jumpForce`.
    void RunJump(glm::vec2 jumpDirection, float jumpForce);
    void ActivateStunt(const std::string& stuntName);
    void PlayStuntAnimation(const std::string& stuntName);
    void PlayNonPhysicsAnimation(const std::string& animationName, float crossFadeValue);
    void PlayJointsFrequencyAnimation(JointsFrequencyState state, float crossFadeValue);
    void PlayJointsFrequencyAnimation(const std::string& animationName, float crossFadeValue);
    // Switches the ragdoll on at the animated pose, still.
    void CloneToAnimationLimbs();
    void CloneToAnimationLimbsAfterJump(glm::vec2 jumpDirection, float jumpForce);
    void LevelReset();
    void PlayPhysicsAnimation() {}

    template <class V>
    void Fields(V& v) {
        v("animationController", animationController);
        v("physicsController", physicsController);
        v("stickmanWeaponIK", stickmanWeaponIK);
        v("usePhysicsAnimation", usePhysicsAnimation);
        v("useJointsInfoAnimation", useJointsInfoAnimation);
        v("useDynamicJointsFrequency", useDynamicJointsFrequency);
        v("useAutoGrab", useAutoGrab);
        v("useWeaponIK", useWeaponIK);
    }

private:
    void TakeOff(glm::vec2 jumpDirection, float jumpForce);
};
