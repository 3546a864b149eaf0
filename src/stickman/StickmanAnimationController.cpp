/*
 * Drives the animator of the figure's animated skeleton and keeps the poses the figure starts
 * from. Initialize has to come first: it finds the animator, without which the play calls start
 * nothing, and saves the pose that SetInitializationPose later restores. It also records, limb by
 * limb, how the ragdoll's layout differs from the animated one. Stunts additionally depend on the
 * last stunt played, which selects the transition.
 */
#include "stickman/StickmanAnimationController.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "stickman/PhysicsUtils.h"
#include "stickman/StickmanPhysicsAnimation.h"
#include "stickman/StickmanPhysicsController.h"
#include "stickman/StickmanSkeletonUtils.h"

namespace {
constexpr const char* kStuntTransitionSpeed = "stunt_transition_speed";
}

// An empty reference still takes a place in the result, so the order and length match
// animationLimbs.
std::vector<StickmanSkeletonLimb*> StickmanAnimationController::GetSkeletonLimbs() {
    std::vector<StickmanSkeletonLimb*> limbs;
    for (const Ref<StickmanAnimationLimb>& limb : animationLimbs) limbs.push_back(limb.get());
    return limbs;
}

// The order matters: the layout the scene placed is saved before "default" replaces it, and the
// conversion to the ragdoll is then measured in the "default" pose.
void StickmanAnimationController::Initialize(StickmanPhysicsAnimation* physicsAnimation) {
    animationPhysicsController = physicsAnimation;
    animator = GetComponent<Animator>();
    for (const Ref<StickmanAnimationLimb>& limb : animationLimbs)
        if (limb && limb->spriteRenderer)
            limb->spriteRenderer->setSortingOrder(
                StickmanSkeletonUtils::OrderLayerOf(limb->GetLimbName()));
    // The animator takes the inverse of the time: 0.35 s gives about 2.86.
    if (animator) animator->SetFloat(kStuntTransitionSpeed, 1.0f / defaultStuntTransitionTime);
    posesHolder.SavePose(initializationPoseName, *this);
    posesHolder.ApplyPose("default", *this);
    GeneratePoseConvertionInfo();
}

void StickmanAnimationController::GeneratePoseConvertionInfo() {
    StickmanPhysicsController* physics =
        animationPhysicsController ? animationPhysicsController->physicsController.get() : nullptr;
    // Both roots go to their local origin, so that where either of them stood does not enter the
    // offsets measured below.
    transform()->setLocalPosition(glm::vec3(0.0f));
    if (physics) physics->transform()->setLocalPosition(glm::vec3(0.0f));
    std::vector<StickmanPoseConvertionInfo> infos;
    for (const Ref<StickmanAnimationLimb>& limb : animationLimbs) {
        if (!limb) continue;
        const std::string& n = limb->GetLimbName();
        StickmanPhysicsLimb* physical = StickmanSkeletonUtils::GetSkeletonPhysicsLimb(physics, n);
        Transform* a = limb->GetLimbTransform();
        Transform* b = physical ? physical->GetLimbTransform() : nullptr;
        if (!a || !b) {
            Log::Error("No ragdoll limb \"" + n + "\" to convert the animated pose to");
            continue;
        }
        // Offset from the animated limb to the ragdoll's in world space, and the turn between
        // their right axes. An animated limb at (1, 2) with its counterpart at (1, 2.5) stores (0,
        // 0.5).
        infos.push_back(
            {n, b->position() - a->position(), Mathf::FromToRotation(a->right(), b->right())});
    }
    // Replaced as a whole, so a repeated call leaves no old entries behind.
    initializationPoseConvertionGroup.convertionInfos = std::move(infos);
}

void StickmanAnimationController::PlayOnLayer(int layer, const std::string& animationName,
                                              float crossFadeValue) {
    if (!animator) return;
    // The test is for exactly -1; a value of 0 still goes through CrossFade.
    if (crossFadeValue != -1.0f)
        animator->CrossFade(animationName, crossFadeValue, layer);
    else
        animator->Play(animationName, layer);
}

void StickmanAnimationController::PlayAnimation(const std::string& animationName,
                                                float crossFadeValue) {
    PlayOnLayer(0, animationName, crossFadeValue);
}

void StickmanAnimationController::PlayJointsFrequencyAnimation(const std::string& animationName,
                                                               float crossFadeValue) {
    PlayOnLayer(1, animationName, crossFadeValue);
}

// The pair of last and new stunt selects the bridge, and the first match in customTransitions
// wins.
void StickmanAnimationController::PlayStuntAnimation(const std::string& stuntName) {
    const CustomStuntAnimationTransition* bridge = nullptr;
    for (const CustomStuntAnimationTransition& transition : customTransitions)
        if (transition.startStunt == lastPlayedStuntAnimation && transition.endStunt == stuntName) {
            bridge = &transition;
            break;
        }
    if (bridge) {
        // -1 means that the bridge brings no time of its own; 0.5 s sets a speed of 2.
        if (bridge->transitionTime != -1.0f && animator)
            animator->SetFloat(kStuntTransitionSpeed, 1.0f / bridge->transitionTime);
        if (animator) animator->Play(bridge->transitionAnimation, 0);
    } else {
        PlayAnimation(stuntName, defaultStuntCrossFade);
    }
    // After a bridge too, the stunt it leads to is stored and not the bridge's own clip, because
    // the next lookup compares stunt names.
    lastPlayedStuntAnimation = stuntName;
}

void StickmanAnimationController::SetRunSpeed(float runSpeed) {
    if (animator) animator->SetFloat("RunSpeed", runSpeed);
}

void StickmanAnimationController::SetJumpFromPositionDirection(glm::vec2 jumpDirection) {
    // Right is positive: 45 degrees gives 0.5, a jump to the left at -90 clamps to 0, and one down
    // to the right at 135 clamps to 90 and gives 1.
    float angle = Mathf::Clamp(PhysicsUtils::GetSignedAngle(jumpDirection), 0.0f, 90.0f);
    if (animator) animator->SetFloat("JumpFromPositionDirection", Mathf::Clamp01(angle / 90.0f));
}

void StickmanAnimationController::LevelReset() {
    if (animator) animator->Play("standing_idle", -1);
}

void StickmanAnimationController::ShowAllGraphics(bool show) {
    for (SpriteRenderer* sprite : gameObject()->GetComponentsInChildren<SpriteRenderer>(true))
        sprite->setEnabled(show);
}

// Needs an earlier Initialize, which saves this pose and sets the link to the ragdoll. The
// animated limbs must be in place before the ragdoll is laid onto them.
void StickmanAnimationController::SetInitializationPose() {
    posesHolder.ApplyPose(initializationPoseName, *this);
    StickmanPhysicsController* physics =
        animationPhysicsController ? animationPhysicsController->physicsController.get() : nullptr;
    if (physics) physics->CloneLimbsToAnimationLimbs();
}
