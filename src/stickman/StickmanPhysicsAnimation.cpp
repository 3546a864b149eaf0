/*
 * Joins the animated skeleton to the ragdoll and hands the figure over from one to the other.
 * Initialize pairs their limbs and prepares both controllers; Update then keeps matching the
 * ragdoll's joints to the animation. A standing jump takes two steps: JumpFromPosition stores
 * direction and force and starts the clip, and JumpCallback launches with the stored values.
 * RunJump launches at once. Both end in TakeOff, where the ragdoll takes the animated pose and
 * becomes the visible figure.
 */
#include "stickman/StickmanPhysicsAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/time/Time.h"
#include "stickman/StickmanAnimationController.h"
#include "stickman/StickmanAnimationLimb.h"
#include "stickman/StickmanPhysicsController.h"
#include "stickman/StickmanPhysicsLimb.h"

void StickmanPhysicsAnimation::Initialize() {
    if (!animationController || !physicsController) {
        Log::Error("StickmanPhysicsAnimation on \"" + gameObject()->name() +
                   "\" needs its animation controller and physics controller");
        return;
    }
    // Read before the animation controller's Initialize, which moves this transform to its local
    // origin. LevelReset puts the figure back here.
    animationControllerStartPosition = animationController->transform()->position();
    std::vector<StickmanSkeletonLimb*> animated = animationController->GetSkeletonLimbs();
    std::vector<StickmanSkeletonLimb*> physical = physicsController->GetSkeletonLimbs();
    // The animated limbs are passed first; the name lookups below compare against the first limb
    // of each pair.
    connectedLimbs = StickmanSkeletonUtils::GetConnectedLimbs(animated, physical);
    connectedSpecializedLimbs = StickmanSkeletonUtils::GetConnectedSpecializedLimbs(
        animationController.get(), physicsController.get());
    animationController->Initialize(this);
    physicsController->Initialize(this);
    // Applies the pose that the animation controller's Initialize saved, and lays the ragdoll onto
    // it before its physics is prepared.
    animationController->SetInitializationPose();
    physicsController->InitializePhysics();
}

void StickmanPhysicsAnimation::Update() {
    if (Time::paused()) return;
    if (usePhysicsAnimation) StepAnimation();
    // Grabbing needs both switches, the one here and the ragdoll's own.
    if (useAutoGrab && physicsController && physicsController->useAutoGrab)
        physicsController->StepGrab();
}

// Runs after the frame's Update, so the joint targets are already set when the IK is solved.
void StickmanPhysicsAnimation::LateUpdate() {
    if (useWeaponIK && stickmanWeaponIK) stickmanWeaponIK->UpdateIK();
}

void StickmanPhysicsAnimation::StepAnimation() {
    if (!physicsController) return;
    if (useDynamicJointsFrequency) physicsController->UpdateJointsFreqency();
    if (useJointsInfoAnimation) physicsController->MatchJointsInfo();
    // Runs whatever the two switches above say; MatchJointAngle performs this step alone.
    physicsController->MatchJointsWithAnimation();
}

void StickmanPhysicsAnimation::MatchJointAngle() {
    if (physicsController) physicsController->MatchJointsWithAnimation();
}

// The first match wins, and an unknown name gives two nulls. Only the animated limb is tested, so
// the second can be null even when the name is found.
std::pair<StickmanAnimationLimb*, StickmanPhysicsLimb*> StickmanPhysicsAnimation::GetLimbsPair(
    const std::string& name) const {
    for (const auto& [animated, physical] : connectedSpecializedLimbs)
        if (animated && animated->GetLimbName() == name) return {animated.get(), physical.get()};
    return {nullptr, nullptr};
}

std::pair<StickmanSkeletonLimb*, StickmanSkeletonLimb*>
StickmanPhysicsAnimation::GetSkeletonLimbsPair(const std::string& name) const {
    for (const auto& [first, second] : connectedLimbs)
        if (first && first->GetLimbName() == name) return {first.get(), second.get()};
    return {nullptr, nullptr};
}

// The force has no effect: a run is only a change of clip.
void StickmanPhysicsAnimation::StartRun(float /*runForce*/) {
    if (animationController) animationController->PlayAnimation("run", 0.5f);
}

void StickmanPhysicsAnimation::JumpFromPosition(glm::vec2 jumpDirection, float jumpForce) {
    // Kept until the clip's take-off event. A second call before then replaces the values, and the
    // launch uses the latest ones.
    savedJumpDirection = jumpDirection;
    savedJumpForce = jumpForce;
    if (!animationController) return;
    animationController->SetJumpFromPositionDirection(jumpDirection);
    animationController->PlayAnimation("jump_from_position_blend", 0.5f);
}

// Expects an earlier JumpFromPosition, which supplies the direction and force.
void StickmanPhysicsAnimation::JumpCallback() {
    TakeOff(savedJumpDirection, savedJumpForce);
}

// A force of 2 launches with 1000, whereas a standing jump passes its force on unscaled.
void StickmanPhysicsAnimation::RunJump(glm::vec2 jumpDirection, float jumpForce) {
    TakeOff(jumpDirection, jumpForce * 500.0f);
}

void StickmanPhysicsAnimation::TakeOff(glm::vec2 jumpDirection, float jumpForce) {
    if (!physicsController || !animationController) return;
    // The ragdoll has to be active and in the animated pose before the force is applied; otherwise
    // the push would act on limbs still in their old places.
    CloneToAnimationLimbs();
    physicsController->ApplyJumpForce(jumpDirection, jumpForce);
    physicsController->ShowAllGraphics(true);
    // The animated limbs are hidden by now, but they go on playing, because the ragdoll's joints
    // take their targets from them.
    animationController->PlayAnimation("stunt_stretch_0", 0.15f);
    // Colliders come on last, when the limbs are already in their new pose.
    physicsController->UseComponentFunc<Collider>([](Collider* c) { c->setEnabled(true); });
}

// Only the animated skeleton plays the stunt; the ragdoll follows through the joint matching in
// StepAnimation.
void StickmanPhysicsAnimation::ActivateStunt(const std::string& stuntName) {
    if (animationController) animationController->PlayStuntAnimation(stuntName);
}

void StickmanPhysicsAnimation::PlayStuntAnimation(const std::string& stuntName) {
    ActivateStunt(stuntName);
}

void StickmanPhysicsAnimation::PlayNonPhysicsAnimation(const std::string& animationName,
                                                       float crossFadeValue) {
    if (animationController) animationController->PlayAnimation(animationName, crossFadeValue);
}

void StickmanPhysicsAnimation::PlayJointsFrequencyAnimation(JointsFrequencyState state,
                                                            float crossFadeValue) {
    // The state becomes a clip name, so both forms end in the same call.
    PlayJointsFrequencyAnimation(JointsFrequencyStateName(state), crossFadeValue);
}

void StickmanPhysicsAnimation::PlayJointsFrequencyAnimation(const std::string& animationName,
                                                            float crossFadeValue) {
    if (animationController)
        animationController->PlayJointsFrequencyAnimation(animationName, crossFadeValue);
}

void StickmanPhysicsAnimation::CloneToAnimationLimbs() {
    if (!physicsController || !animationController) return;
    // Activated before its physics is prepared and its limbs are moved. The animated graphics are
    // hidden below, and TakeOff shows the ragdoll's afterwards.
    physicsController->gameObject()->SetActive(true);
    physicsController->InitializePhysics();
    animationController->ShowAllGraphics(false);
    physicsController->CloneLimbsToAnimationLimbs();
}

// Both arguments are ignored: the pose is copied, but no force is applied.
void StickmanPhysicsAnimation::CloneToAnimationLimbsAfterJump(glm::vec2 /*jumpDirection*/,
                                                              float /*jumpForce*/) {
    CloneToAnimationLimbs();
}

// Resets the animated side only. Hiding the ragdoll, letting go of grips and disabling colliders
// is left to the caller, as StandUp in the demo driver does. The position comes from Initialize,
// which must have run.
void StickmanPhysicsAnimation::LevelReset() {
    if (!animationController) return;
    animationController->LevelReset();
    animationController->transform()->setPosition(animationControllerStartPosition);
}
