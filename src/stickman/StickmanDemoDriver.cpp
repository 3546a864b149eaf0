/*
 * Runs a figure through its moves with a routine instead of player input. Start prepares the
 * figure, makes this driver the receiver of its take-off events and starts Perform. Perform asks
 * for a jump and then waits on launched_, which JumpCallback sets when the clip reports the
 * take-off. LateUpdate moves the camera on its own, following whichever skeleton FigurePosition
 * picks.
 */
#include "stickman/StickmanDemoDriver.h"

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/time/Time.h"
#include "stickman/StickmanAnimationCallbacks.h"
#include "stickman/StickmanAnimationController.h"
#include "stickman/StickmanAnimationLimb.h"
#include "stickman/StickmanPhysicsAnimation.h"
#include "stickman/StickmanPhysicsController.h"
#include "stickman/StickmanSkeletonUtils.h"

void StickmanDemoDriver::Start() {
    // A figure set in the scene is kept; otherwise one is looked for among this object and its
    // children.
    if (!physicsAnimation)
        physicsAnimation = gameObject()->GetComponentInChildren<StickmanPhysicsAnimation>();
    if (!physicsAnimation || !physicsAnimation->physicsController ||
        !physicsAnimation->animationController)
        return;
    // What the player does when its figure is made.
    physicsAnimation->physicsController->ShowAllGraphics(false);
    physicsAnimation->Initialize();
    // Routes the take-off event to JumpCallback, the only place that sets launched_; without it
    // Perform would wait for ever after its first jump.
    for (StickmanAnimationCallbacks* callbacks :
         physicsAnimation->gameObject()->GetComponentsInChildren<StickmanAnimationCallbacks>(true))
        callbacks->stickmanPlayer = this;
    // Places the camera on the figure at once, so that it does not glide there from its place in
    // the scene.
    if (followCamera)
        followCamera->setPosition(FigurePosition() + glm::vec3(cameraOffset, 0.0f) +
                                  glm::vec3(0.0f, 0.0f, followCamera->position().z));
    StartRoutine(Perform());
}

// Launches the ragdoll first and then lets Perform go on to the stunts through launched_.
void StickmanDemoDriver::JumpCallback() {
    if (!physicsAnimation || !physicsAnimation->physicsController) return;
    physicsAnimation->JumpCallback();
    physicsAnimation->physicsController->Ungrab(true);
    launched_ = true;
}

// Start has checked the figure and both controllers before this runs, so they are used here
// without further tests.
Routine StickmanDemoDriver::Perform() {
    StickmanPhysicsController* physics = physicsAnimation->physicsController.get();
    if (dropAtOnce) {
        co_await NextFrame();
        // RunJump launches without waiting for a clip event, so launched_ plays no part on this
        // path.
        physicsAnimation->RunJump(jumpDirection, jumpForce);
        if (!stunts.empty()) physicsAnimation->ActivateStunt(stunts.front());
        co_return;
    }
    while (true) {
        co_await WaitSeconds(standTime);
        // Cleared before the jump is requested: a true left from the previous round would end the
        // wait below at once, and the stunts would start on the ground.
        launched_ = false;
        // This only starts the clip; the force follows when the take-off event arrives.
        physicsAnimation->JumpFromPosition(jumpDirection, jumpForce);
        co_await WaitUntil([this] { return launched_; });
        // nextStunt_ runs on from jump to jump and wraps around: with 5 stunts and 3 per jump, the
        // first jump plays 0, 1, 2 and the second 3, 4, 0. The test for an empty list also keeps
        // the remainder from dividing by zero.
        for (int i = 0; i < stuntsPerJump && !stunts.empty(); ++i) {
            physicsAnimation->ActivateStunt(stunts[nextStunt_++ % stunts.size()]);
            co_await WaitSeconds(stuntTime);
        }
        // One grounded limb is enough, and there is no time limit.
        co_await WaitUntil([physics] { return physics->GetGroundedLimbsCount() > 0; });
        co_await WaitSeconds(restTime);
        StandUp();
    }
}

// What a soft restart does to the player's figure.
void StickmanDemoDriver::StandUp() {
    StickmanPhysicsController* physics = physicsAnimation->physicsController.get();
    physics->ShowAllGraphics(false);
    physicsAnimation->animationController->ShowAllGraphics(true);
    physicsAnimation->LevelReset();
    physics->Ungrab(true);
    // The hidden ragdoll must not touch anything while the animated figure stands; TakeOff enables
    // colliders again.
    for (Collider* collider : physics->gameObject()->GetComponentsInChildren<Collider>(true))
        collider->setEnabled(false);
}

glm::vec3 StickmanDemoDriver::FigurePosition() const {
    StickmanPhysicsController* physics = physicsAnimation->physicsController.get();
    // The ragdoll marks the figure's place only while it is active and shown. Otherwise the
    // animated spine is used, and the animated root when that limb is not found.
    if (physics->gameObject()->activeInHierarchy() && physics->isGraphicsShown)
        if (StickmanPhysicsLimb* root =
                StickmanSkeletonUtils::GetSkeletonPhysicsLimb(physics, "spine0"))
            return root->transform()->position();
    StickmanAnimationController* animation = physicsAnimation->animationController.get();
    if (StickmanAnimationLimb* root =
            StickmanSkeletonUtils::GetSkeletonAnimationLimb(animation, "spine0"))
        return root->transform()->position();
    return animation->transform()->position();
}

void StickmanDemoDriver::LateUpdate() {
    if (!followCamera || !physicsAnimation || !physicsAnimation->physicsController) return;
    glm::vec3 current = followCamera->position();
    glm::vec3 target = FigurePosition() + glm::vec3(cameraOffset, 0.0f);
    // The camera keeps its own depth and follows in x and y only.
    target.z = current.z;
    // cameraVelocity_ carries the speed from one frame to the next, so it has to be a member and
    // not a local.
    followCamera->setPosition(Mathf::SmoothDamp(current, target, cameraVelocity_, 0.04f,
                                                Mathf::Infinity, Time::deltaTime()));
}
