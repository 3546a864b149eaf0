/*
 * Steps the listed animators one after another with the same scaled frame time, skipping those
 * destroyed or disabled since the list was taken, and drops both asset caches on reset.
 */
#include "platform/animation/AnimationSystem.h"

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/time/Time.h"

void AnimationSystem::AfterUpdate() {
    const float dt = Time::deltaTime();
    // A snapshot: event handlers may enable, disable or destroy animators.
    for (const Ref<Animator>& animator : Animator::ActiveAnimators())
        if (animator && animator->isActiveAndEnabled()) animator->Evaluate(dt);
}

void AnimationSystem::Reset() {
    AnimatorController::ClearCache();
    AnimationClip::ClearCache();
}
