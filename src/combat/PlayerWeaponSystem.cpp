/*
 * Carries weapon mode from entry to exit. Awake mounts the holder and guns, ActivatePlayerWeapon1
 * swaps ragdoll for skeleton and starts a real-time timer, and UpdateWeapon turns the aim and
 * poses head and arms. DeactivatePlayerWeapon, reached by the timer or called from outside, swaps
 * back and returns part of the ragdoll's speed. Half a real second later
 * RestorePhysicsAnimationAfter gives the figure back to its physics animation. isActivatedWeapon_
 * gates the steps after entry and also tells the slow motion when to end.
 */
#include "combat/PlayerWeaponSystem.h"

#include "combat/IPlayerWeaponDisplay.h"
#include "combat/PlayerWeapon.h"
#include "effects/EffectsManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/time/Time.h"
#include "player/SlowmotionManager.h"
#include "player/StickmanPlayer.h"
#include "stickman/StickmanAnimationController.h"
#include "stickman/StickmanPhysicsAnimation.h"
#include "stickman/StickmanPhysicsController.h"
#include "stickman/StickmanSkeletonUtils.h"

namespace {

IPlayerWeaponDisplay* WeaponDisplay() {
    return FindObjectOfType<IPlayerWeaponDisplay>(true);
}

// The local pose is read before the move and written back after it, so the child keeps its offset
// relative to the new parent and not its place in the world. A missing child or parent leaves
// things as they are, which makes each mount optional.
void Reparent(Transform* child, Transform* parent) {
    if (!child || !parent || child->parent() == parent) return;
    const glm::vec3 position = child->localPosition();
    const glm::quat rotation = child->localRotation();
    child->SetParent(parent, false);
    child->setLocalPosition(position);
    child->setLocalRotation(rotation);
}

}  // namespace

void PlayerWeaponSystem::Awake() {
    if (!player) player = gameObject()->GetComponentInParent<StickmanPlayer>();
    if (!physicsAnimationController && player)
        physicsAnimationController = player->physicsAnimationController;
    Reparent(armsIKHolder.get(), armsIKHolderParent.get());
    if (playerWeapon) Reparent(playerWeapon->transform(), weaponHand.get());
    if (playerPhysicsModelWeapon)
        Reparent(playerPhysicsModelWeapon->transform(), physicsWeaponHand.get());
    if (armsIKHolder) armsIKHolder->gameObject()->SetActive(false);
}

void PlayerWeaponSystem::SetWeaponActive(PlayerWeapon* weapon, bool active) {
    if (weapon) weapon->gameObject()->SetActive(active);
}

// The refusals come before the first change of state, so an entry that is turned down leaves
// nothing to undo.
void PlayerWeaponSystem::ActivatePlayerWeapon1() {
    if (isRunningPlayerWeapon) return;
    SlowmotionManager* slowmotion = SlowmotionManager::instance();
    if (slowmotion && slowmotion->isRunningSlowmotion) return;
    StickmanPhysicsAnimation* figure = physicsAnimationController.get();
    StickmanPhysicsController* physics = figure ? figure->physicsController.get() : nullptr;
    StickmanAnimationController* animation = figure ? figure->animationController.get() : nullptr;
    if (!physics || !animation) {
        Log::Warning("PlayerWeaponSystem on \"" + gameObject()->name() +
                     "\" has no figure to aim with; the weapon stays away");
        return;
    }
    if (physics->isGrabbing()) return;

    IPlayerWeaponDisplay* display = WeaponDisplay();
    if (display) display->ResetWeaponRotationButtonStates();
    isActivatedWeapon_ = isRunningPlayerWeapon = true;
    slowmotionStartTime = Time::time();
    onEnterWeaponModeMotionInfo = StickmanSkeletonUtils::GetPhysicsLimbsMotionInfo(physics);
    SetWeaponActive(playerWeapon.get(), true);
    SetWeaponActive(playerPhysicsModelWeapon.get(), true);

    if (slowmotion) {
        // The callback can be asked after this component is gone, so it holds a Ref and tests it
        // first. It turns true when the component has vanished or the weapon has been put away.
        const Ref<PlayerWeaponSystem> self(this);
        slowmotion->CreateSlowmotion(SlowmotionManager::SlowmotionParams(
            weaponTimeScale, 0.5f, 0.0f, 0.5f,
            [self] { return !self || !self->isActivatedWeapon_; }));
    }

    // From here the aim code poses the figure: physics animation, automatic grabbing and the
    // animator stay off until RestorePhysicsAnimationAfter turns them on again.
    figure->usePhysicsAnimation = false;
    figure->useAutoGrab = false;
    animation->ShowAllGraphics(true);
    physics->ShowAllGraphics(false);
    if (animation->animator) animation->animator->setEnabled(false);

    if (armsIKHolder) armsIKHolder->gameObject()->SetActive(true);
    // Target, current angle and smoothing speed are cleared together; a leftover speed would swing
    // the new aim away from its start along +x.
    targetRotationAngle = currentRotationAngle = targetRotationAngleSmoothDamp = 0.0f;
    const float weaponTime = player ? player->playerWeaponSlowmotionTime : 6.0f;
    // The handle is kept so that leaving early can stop the timer.
    backSwitchCoroutine = StartRoutine(BackSwitchAfter(weaponTime));
    if (display) display->ShowPlayerWeaponGroup(true);
}

Routine PlayerWeaponSystem::BackSwitchAfter(float realSeconds) {
    co_await WaitSecondsRealtime(realSeconds);
    // Cleared before leaving, so DeactivatePlayerWeapon does not try to stop the very routine that
    // is calling it.
    backSwitchCoroutine = 0;
    DeactivatePlayerWeapon();
}

void PlayerWeaponSystem::UpdateWeapon() {
    if (!isActivatedWeapon_) return;
    if (playerWeapon && playerWeapon->ShootInput())
        if (EffectsManager* effects = EffectsManager::instance())
            effects->PlaySoundOnce("gun-shot", Random::Range(0.5f, 0.8f), Random::Range(0.8f, 1.2f),
                                   0.1f);

    // The minus sign makes the right button turn clockwise: with rotationSpeed 7, three calls at
    // direction +1 take the target from 0 to -21 degrees.
    targetRotationAngle += rotationSpeed * static_cast<float>(-rotationDirection);
    // Smoothed over real time: in slow motion the game's frame time is a twentieth of the
    // real one, and the aim must still follow the buttons at the speed the player sees.
    currentRotationAngle = Mathf::SmoothDampAngle(
        currentRotationAngle, targetRotationAngle, targetRotationAngleSmoothDamp,
        rotationSmoothDampTime, Mathf::Infinity, Time::unscaledDeltaTime());

    if (armsIKHolder) armsIKHolder->setRotation(Mathf::EulerZ(currentRotationAngle));
    if (head) head->setRotation(Mathf::EulerZ(currentRotationAngle + headRotationOffset));

    if (armsIKHolder) {
        const float a = currentRotationAngle * Mathf::Deg2Rad;
        // Both hand targets share one point on a circle around the holder. At 90 degrees and
        // radius 1.3 it lies 1.3 straight above the holder, and z is then forced to 0 to keep the
        // arms in the plane of play.
        glm::vec3 hand =
            armsIKHolder->position() + glm::vec3(std::cos(a), std::sin(a), 0.0f) * maxArmsRadius;
        hand.z = 0.0f;
        if (rarmIK) rarmIK->setPosition(hand);
        if (larmIK) larmIK->setPosition(hand);
    }

    if (physicsAnimationController && physicsAnimationController->physicsController)
        physicsAnimationController->physicsController->CloneAnimationLimbsToPhysicsLimbs(
            physicsAnimationController->animationController.get());
    SolveArms();
}

void PlayerWeaponSystem::SolveArms() {
    for (LimbSolver2D* solver : {rarmSolver.get(), larmSolver.get()})
        if (solver) solver->Solve();
}

// Falls in a straight line from keptSpeed to 0 over slowmotionTime. With 8 s, leaving after 0.3 s
// of game time gives (1 - 0.0375) * 0.75, about 0.72; after 4 s it gives 0.375, and from 8 s on
// nothing. A slowmotionTime of 0 or less counts as fully spent.
float PlayerWeaponSystem::ReturnFactorAfter(float gameSeconds) const {
    const float spent = slowmotionTime > 0.0f ? gameSeconds / slowmotionTime : 1.0f;
    return (1.0f - Mathf::Clamp01(spent)) * keptSpeed;
}

float PlayerWeaponSystem::ReturnFactor() const {
    // Both times are game time, so six real seconds at a steady scale of 0.05 count as only 0.3 s.
    return ReturnFactorAfter(Time::time() - slowmotionStartTime);
}

void PlayerWeaponSystem::DeactivatePlayerWeapon() {
    // Makes a second call harmless, for instance when the mode has already ended by another path.
    if (!isActivatedWeapon_) return;
    isActivatedWeapon_ = isRunningPlayerWeapon = false;
    StickmanPhysicsAnimation* figure = physicsAnimationController.get();
    StickmanPhysicsController* physics = figure ? figure->physicsController.get() : nullptr;
    StickmanAnimationController* animation = figure ? figure->animationController.get() : nullptr;
    // The speeds must be read before the limb copy below sets the bodies to rest, or there would
    // be only zeros to give back.
    if (physics)
        onEnterWeaponModeMotionInfo = StickmanSkeletonUtils::GetPhysicsLimbsMotionInfo(physics);

    StartRoutine(RestorePhysicsAnimationAfter(0.5f));

    if (animation) animation->ShowAllGraphics(false);
    if (physics) {
        physics->ShowAllGraphics(true);
        // Stopping the bodies here leaves the scaled snapshot as the source of their speed after
        // the swap.
        physics->CloneLimbsToAnimationLimbs([](Rigidbody* rb) {
            rb->setVelocity(glm::vec3(0.0f));
            rb->setAngularVelocity(glm::vec3(0.0f));
        });
    }
    if (armsIKHolder) armsIKHolder->gameObject()->SetActive(false);
    // The skeleton is hidden from here on; its gun must not stay behind on screen.
    SetWeaponActive(playerWeapon.get(), false);

    // One factor scales linear and angular speed alike, so a limb moving at 10 m/s goes on at
    // about 7.2 when the factor is 0.72.
    const float c = ReturnFactor();
    for (StickmanLimbPhysicsMotionInfo& info : onEnterWeaponModeMotionInfo) {
        info.velocity *= c;
        info.angularVelocity *= c;
    }
    if (physics) StickmanSkeletonUtils::ApplyMotionInfo(onEnterWeaponModeMotionInfo, physics);

    // A timer left running would cut short a weapon mode entered later. When the timer itself led
    // here, the handle is already 0.
    if (backSwitchCoroutine != 0) {
        StopRoutine(backSwitchCoroutine);
        backSwitchCoroutine = 0;
    }
    if (IPlayerWeaponDisplay* display = WeaponDisplay()) display->ShowPlayerWeaponGroup(false);
}

Routine PlayerWeaponSystem::RestorePhysicsAnimationAfter(float realSeconds) {
    co_await WaitSecondsRealtime(realSeconds);
    // A new weapon mode in the meantime keeps the figure to itself.
    if (isActivatedWeapon_) co_return;
    StickmanPhysicsAnimation* figure = physicsAnimationController.get();
    if (!figure) co_return;
    figure->usePhysicsAnimation = true;
    figure->useAutoGrab = true;
    if (StickmanAnimationController* animation = figure->animationController.get())
        if (animation->animator) animation->animator->setEnabled(true);
}

// Puts the listed transforms at their parents' origin without rotation. The holder is set after
// them, because it rests at its own start offset and would otherwise stay at zero if it were also
// in the group.
void PlayerWeaponSystem::ResetTransformGroup() {
    for (const Ref<Transform>& t : resetGroup)
        if (t) {
            t->setLocalPosition(glm::vec3(0.0f));
            t->setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
    if (armsIKHolder) {
        armsIKHolder->setLocalPosition(armsIKHolderStartPosition);
        armsIKHolder->setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

void PlayerWeaponSystem::ShowWeapon() {
    SetWeaponActive(playerWeapon.get(), true);
}

void PlayerWeaponSystem::HideWeapon() {
    SetWeaponActive(playerWeapon.get(), false);
    SetWeaponActive(playerPhysicsModelWeapon.get(), false);
}

// Within this class, leaving weapon mode puts away only the skeleton's gun; the ragdoll's gun
// stays as it is until this method or HideWeapon switches it off.
void PlayerWeaponSystem::ShowPhysicsWeapon(bool show) {
    SetWeaponActive(playerPhysicsModelWeapon.get(), show);
}
