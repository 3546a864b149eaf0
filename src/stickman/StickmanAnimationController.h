#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "stickman/CustomStuntAnimationTransition.h"
#include "stickman/IStickmanSkeletonHolder.h"
#include "stickman/StickmanAnimationLimb.h"
#include "stickman/StickmanPoseConvertionInfoGroup.h"
#include "stickman/StickmanSkeletonPoseHolder.h"

class StickmanPhysicsAnimation;

// The animated skeleton of a figure: fourteen limbs moved by the animator. Layer 0 plays the
// motion (idle, run, jumps, stunts), layer 1 the joint strength that the ragdoll copies.
class StickmanAnimationController : public Component, public IStickmanSkeletonHolder {
public:
    static constexpr const char* initializationPoseName = "[initializationPose]";

    Ref<StickmanPhysicsAnimation> animationPhysicsController;
    std::vector<Ref<StickmanAnimationLimb>> animationLimbs;
    // Holds at least the pose "default".
    StickmanSkeletonPoseHolder posesHolder;
    StickmanPoseConvertionInfoGroup initializationPoseConvertionGroup;
    Ref<Animator> animator;
    std::vector<CustomStuntAnimationTransition> customTransitions;
    // Fraction of the stunt being left.
    float defaultStuntCrossFade = 0.35f;
    float defaultStuntTransitionTime = 0.35f;  // s
    std::string lastPlayedStuntAnimation = "[none]";

    std::vector<StickmanSkeletonLimb*> GetSkeletonLimbs() override;

    void Initialize(StickmanPhysicsAnimation* physicsAnimation);
    // On layer 0: a cross-fade of `crossFadeValue` times the state being left, or a switch at
    // once for -1.
    void PlayAnimation(const std::string& animationName, float crossFadeValue);
    // The same on the joint-strength layer.
    void PlayJointsFrequencyAnimation(const std::string& animationName, float crossFadeValue);
    // Through a declared bridge from the last stunt when there is one, else a cross-fade.
    void PlayStuntAnimation(const std::string& stuntName);
    void SetRunSpeed(float runSpeed);
    // 0 for straight up (or anywhere left of it), 1 for straight right.
    void SetJumpFromPositionDirection(glm::vec2 jumpDirection);
    void LevelReset();
    void ShowAllGraphics(bool show);
    // Back to the layout the scene placed, with the ragdoll laid onto it, still.
    void SetInitializationPose();
    const StickmanPoseConvertionInfoGroup& GetInitializationConvertionGroup() const {
        return initializationPoseConvertionGroup;
    }
    // An animation event target kept for the clips that name it.
    void OnJumpBlendAnimationCallback() {}

    template <class V>
    void Fields(V& v) {
        v("animationLimbs", animationLimbs);
        v("posesHolder", posesHolder);
        v("customTransitions", customTransitions);
        v("defaultStuntCrossFade", defaultStuntCrossFade);
        v("defaultStuntTransitionTime", defaultStuntTransitionTime);
        v("lastPlayedStuntAnimation", lastPlayedStuntAnimation);
    }

private:
    void PlayOnLayer(int layer, const std::string& animationName, float crossFadeValue);
    void GeneratePoseConvertionInfo();
};
