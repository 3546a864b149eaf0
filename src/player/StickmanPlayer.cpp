/*
 * Ties the player's figure to input, health, camera and the end of an attempt. The figure has an
 * animated and a physics skeleton: it stands and runs as the first, and at take-off the camera
 * moves over to the second. Button events arrive through the InputManager and become jumps or
 * runs, while limb hits arrive from the physics controller and lower the health. When health runs
 * out the limbs may split off and the game controller is told; ResetPlayer then prepares the next
 * life and joins the limbs again. Abilities scale force, spin, protection and health along the
 * way.
 */
#include "player/StickmanPlayer.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "effects/EffectsManager.h"
#include "game/GameControllerBase.h"
#include "game/GameEvents.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/time/Time.h"
#include "player/CameraFollow.h"
#include "player/IPlayerAbilities.h"
#include "player/IPlayerOutfit.h"
#include "player/InputManager.h"
#include "player/JumpDirectionArrow.h"
#include "player/RunJumpDirectionArrow.h"
#include "stickman/CircularSawCollisionArgs.h"
#include "stickman/ExplosionDamageArgs.h"
#include "stickman/HingeJointUtils.h"
#include "stickman/PhysicsUtils.h"
#include "stickman/StickmanAnimationCallbacks.h"
#include "stickman/StickmanAnimationController.h"
#include "stickman/StickmanAnimationLimb.h"
#include "stickman/StickmanPhysicsAnimation.h"
#include "stickman/StickmanPhysicsController.h"
#include "stickman/StickmanPhysicsLimb.h"
#include "stickman/StickmanSkeletonUtils.h"

namespace {

// Also false when there is no controller, so the damage handlers ignore hits there as well as
// outside gameplay.
bool InGameplay() {
    GameControllerBase* controller = GameControllerBase::instance();
    return controller && controller->GetGameState() == GameState::gameplay;
}

void RaiseGameEvent(GameEvent gameEvent) {
    GameEvents::TriggerEvent(gameEvent);
}

}  // namespace

// Awake fills the cache; the search covers calls that come before it or after the cached figure is
// gone. The result is null when the scene has no figure.
StickmanPlayer* StickmanPlayer::instance() {
    if (!instance_) instance_ = FindObjectOfType<StickmanPlayer>();
    return instance_.get();
}

// Null when either the physics animation or its controller is missing, so callers check the result
// before use.
StickmanPhysicsController* StickmanPlayer::physicsController() const {
    return physicsAnimationController ? physicsAnimationController->physicsController.get()
                                      : nullptr;
}

StickmanAnimationController* StickmanPlayer::animationController() const {
    return physicsAnimationController ? physicsAnimationController->animationController.get()
                                      : nullptr;
}

// Both skeletons use the same limb names. This looks in the animated one, PhysicsLimb in the
// simulated one, and "spine0" is the limb the camera follows on either.
Transform* StickmanPlayer::AnimatedLimb(const std::string& name) const {
    StickmanAnimationLimb* limb =
        StickmanSkeletonUtils::GetSkeletonAnimationLimb(animationController(), name);
    return limb ? limb->transform() : nullptr;
}

Transform* StickmanPlayer::PhysicsLimb(const std::string& name) const {
    StickmanPhysicsLimb* limb =
        StickmanSkeletonUtils::GetSkeletonPhysicsLimb(physicsController(), name);
    return limb ? limb->transform() : nullptr;
}

void StickmanPlayer::Awake() {
    instance_ = this;
    GameEvents::RegisterEvent(GameEvent::on_start_motion,
                              GameAction::Bind(this, &StickmanPlayer::OnStartMotion));
    // Read directly after registering, because this id is what OnDestroy needs to unregister the
    // handler.
    startMotionEventID_ = GameEvents::lastEventID();

    if (!physicsAnimationController)
        physicsAnimationController =
            gameObject()->GetComponentInChildren<StickmanPhysicsAnimation>(true);
    if (!physicsAnimationController) {
        Log::Error("StickmanPlayer on \"" + gameObject()->name() +
                   "\" has no physicsAnimationController; the figure will not move");
    } else {
        // The figure starts out as its animation, so the physics limbs are hidden; ResetPlayer
        // restores the same arrangement.
        if (StickmanPhysicsController* physics = physicsController())
            physics->ShowAllGraphics(false);
        physicsAnimationController->Initialize();
        // The standing jump's take-off frame is reported to whoever plays the figure.
        for (StickmanAnimationCallbacks* callbacks :
             physicsAnimationController->gameObject()
                 ->GetComponentsInChildren<StickmanAnimationCallbacks>(true))
            callbacks->stickmanPlayer = this;
    }

    InputManager* input = InputManager::instance();
    input->OnJumpInputEvent.Subscribe(this, &StickmanPlayer::OnJumpInput);
    input->OnRunStartInputEvent.Subscribe(this, &StickmanPlayer::OnRunStartInput);
    input->OnRunJumpInputEvent.Subscribe(this, &StickmanPlayer::OnRunJumpInput);
    inputSubscribed_ = true;

    if (StickmanPhysicsController* physics = physicsController()) {
        physics->OnLimbCollisionDamage.Subscribe(this, &StickmanPlayer::OnLimbCollisionDamage);
        physics->OnLimbBulletDamage.Subscribe(this, &StickmanPlayer::OnLimbBulletDamage);
        physics->OnLimbOtherDamage.Subscribe(this, &StickmanPlayer::OnLimbOtherDamage);
        // Remembered so that OnDestroy unsubscribes from this very controller, even if
        // physicsController() leads to another one or to none by then.
        subscribedController_ = physics;
    }
}

void StickmanPlayer::OnDestroy() {
    if (startMotionEventID_ != 0) GameEvents::UnregisterEvent(startMotionEventID_);
    startMotionEventID_ = 0;
    if (inputSubscribed_) {
        // Not created again only to be unsubscribed from while the scene goes.
        if (InputManager* input = InputManager::InstanceIfExist()) {
            input->OnJumpInputEvent.Unsubscribe(this, &StickmanPlayer::OnJumpInput);
            input->OnRunStartInputEvent.Unsubscribe(this, &StickmanPlayer::OnRunStartInput);
            input->OnRunJumpInputEvent.Unsubscribe(this, &StickmanPlayer::OnRunJumpInput);
        }
        inputSubscribed_ = false;
    }
    if (StickmanPhysicsController* physics = subscribedController_.get()) {
        physics->OnLimbCollisionDamage.Unsubscribe(this, &StickmanPlayer::OnLimbCollisionDamage);
        physics->OnLimbBulletDamage.Unsubscribe(this, &StickmanPlayer::OnLimbBulletDamage);
        physics->OnLimbOtherDamage.Unsubscribe(this, &StickmanPlayer::OnLimbOtherDamage);
    }
    subscribedController_ = nullptr;
    // Another figure may have become the instance since; its entry must survive the end of this
    // one.
    if (instance_.get() == this) instance_ = nullptr;
}

void StickmanPlayer::Initialize() {
    // References already set are kept, and only the empty ones are searched for.
    if (!equipmentHolder) equipmentHolder = FindObjectOfType<IPlayerEquipmentHolder>(true);
    if (!playerWeaponSystem) playerWeaponSystem = FindObjectOfType<IPlayerWeaponSystem>(true);
    InitializeOutfit();
    // Plain maximum health for now. The health ability is multiplied in by ApplyAbilities when the
    // first life's motion starts.
    setHealth(maxHealth);
    EquipAnimationController();
    SetCameraTarget(AnimatedLimb("spine0"));
    if (!runJumpDirectionArrow)
        runJumpDirectionArrow = FindObjectOfType<RunJumpDirectionArrow>(true);
    if (!jumpDirectionArrow) jumpDirectionArrow = FindObjectOfType<JumpDirectionArrow>(true);
}

void StickmanPlayer::Update() {
    // A paused physics world would store the spin and give it all at once on resume.
    if (Time::paused()) return;
    // A wins when both keys are down. It passes -1, which ApplyPhysicsTorque turns into a positive
    // torque unless the figure is hanging.
    if (Input::GetKey(KeyCode::A))
        ApplyPhysicsTorque(-1);
    else if (Input::GetKey(KeyCode::D))
        ApplyPhysicsTorque(1);
}

// Feeds the positions of the limbs to two watchers, one for a fall out of the level and one for a
// figure lying still. Either can end the attempt; the fall is checked first, so it also counts for
// a figure that is grabbing.
void StickmanPlayer::FixedUpdate() {
    GameControllerBase* controller = GameControllerBase::instance();
    StickmanPhysicsController* physics = physicsController();
    std::vector<glm::vec2> limbs;
    if (physics) {
        limbs.reserve(physics->physicsLimbs.size());
        for (const Ref<StickmanPhysicsLimb>& limb : physics->physicsLimbs)
            if (limb && limb->rb) limbs.emplace_back(limb->rb->position());
    }
    // Only a launched figure of a level (a "Parkour_" or "Killer_" scene) whose attempt is
    // still open can come to rest or fall out of the level: the menu's and the demo scenes'
    // figures play on. Until its take-off the figure marks the height a fall counts from.
    if (!controller || controller->GetGameType() == GameType::none || controller->levelType < 0 ||
        controller->GetGameState() != GameState::gameplay ||
        controller->GetGameResult() != GameResult::none || !physics) {
        // Rest time gathered earlier must not count once the figure is eligible again. The launch
        // height is renewed just outside gameplay, so a result arriving during gameplay leaves it
        // where it was.
        rest_.Reset();
        if (!controller || controller->GetGameState() != GameState::gameplay)
            deepFall_.Launch(limbs);
        return;
    }
    if (deepFall_.Step(limbs)) {
        Log::Info("The figure fell out of the level: the attempt is over");
        // The fall ends the figure as a deadly landing would.
        setHealth(0.0f);
        return;
    }
    // One hanging from a grab point waits for the player's release.
    if (physics->isGrabbing()) {
        // Hanging still is not lying still: the rest count starts afresh after the release.
        rest_.Reset();
        return;
    }
    if (!rest_.Step(limbs, Time::deltaTime())) return;
    Log::Info("The figure lies still short of the finish: the attempt is over");
    // Health is not touched on this path, so the limbs stay joined and playerState stays alive.
    // ResetPlayer then keeps the remaining health instead of refilling it.
    controller->OnPlayerDeath();
}

void StickmanPlayer::LateUpdate() {
    if (playerWeaponSystem && playerWeaponSystem->isActivatedWeapon())
        playerWeaponSystem->UpdateWeapon();
}

// Stores the value unclamped, updates the bar and triggers death on the step from alive to zero or
// below. With an ability factor of 1.2 the health is 1.2 times maxHealth, and the bar is given
// 1.2.
void StickmanPlayer::setHealth(float value) {
    _health = value;
    if (_health <= 0.0f && playerState == StickmanPlayerState::alive) {
        // Set before OnDeath, so another hit or a nested setHealth during the death handling
        // cannot start it a second time.
        playerState = StickmanPlayerState::dead;
        OnDeath();
    }
    if (!healthDisplay_) healthDisplay_ = FindObjectOfType<IPlayerHealthDisplay>(true);
    // A zero maximum would turn the bar into NaN; an empty bar says the same.
    if (healthDisplay_)
        healthDisplay_->SetHealthBarValue(maxHealth > 0.0f ? _health / maxHealth : 0.0f);
}

void StickmanPlayer::OnStartMotion() {
    ApplyAbilities();
    if (physicsAnimationController) physicsAnimationController->useAutoGrab = true;
}

// Loads the four ability factors, with 1 as the neutral value for an ability that is absent or
// when no ability provider exists. OnStartMotion calls it, so the factors are read anew for each
// start.
void StickmanPlayer::ApplyAbilities() {
    if (IPlayerAbilities* abilities = FindObjectOfType<IPlayerAbilities>(true)) {
        std::map<std::string, float> values = abilities->GetUsedValues();
        auto value = [&values](const char* name) {
            auto it = values.find(name);
            return it == values.end() ? 1.0f : it->second;
        };
        abilityHealthPercent = value("health");
        abilityJumpForcePercent = value("jump_force");
        abilityProtectionPercent = value("protection");
        abilityRotationForcePercent = value("rotation_speed");
    } else {
        abilityHealthPercent = abilityJumpForcePercent = abilityProtectionPercent =
            abilityRotationForcePercent = 1.0f;
    }
    GameControllerBase* controller = GameControllerBase::instance();
    // On later lives health is left to ResetPlayer, which refills it for a figure that died;
    // refilling here would also heal one that was merely hurt.
    if (controller && controller->IsFirstLife()) setHealth(maxHealth * abilityHealthPercent);
}

void StickmanPlayer::OnJumpInput(JumpEventParams params) {
    // Raised ahead of the jump: OnStartMotion, bound to this event, loads the ability factors, and
    // the force below multiplies by one of them.
    RaiseGameEvent(GameEvent::on_start_motion);
    // The charge the button carries only swings the arrow; the push is the player's own.
    if (physicsAnimationController)
        physicsAnimationController->JumpFromPosition(
            params.jumpDirection, abilityJumpForcePercent * defaultJumpFromPositionForce);
    if (playerCamera) playerCamera->OnStartRunning();
}

void StickmanPlayer::GatherForJump() {
    // A tenth of the idle's length: the figure is down before a quick release lets it go.
    if (physicsAnimationController)
        physicsAnimationController->PlayNonPhysicsAnimation("jump_ready", 0.1f);
}

// The take-off of the standing jump: the camera changes to the physics spine, any grip is let go,
// and the gameplay event is raised, the stage in which FixedUpdate watches for falls and rest.
void StickmanPlayer::JumpCallback() {
    SetCameraTarget(PhysicsLimb("spine0"));
    if (physicsAnimationController) {
        physicsAnimationController->JumpCallback();
        if (StickmanPhysicsController* physics = physicsController()) physics->Ungrab(true);
        physicsAnimationController->useAutoGrab = true;
    }
    RaiseGameEvent(GameEvent::on_start_gameplay);
}

void StickmanPlayer::OnRunStartInput(RunStartEventParams params) {
    // Kept for OnRunJumpInput, where it scales the jump at the end of the run. The same force
    // picks the animation speed between the two limits: with limits 1 and 2, a force of 0.5 gives
    // 1.5.
    runInputSpeed = params.runForce;
    if (StickmanAnimationController* animation = animationController())
        animation->SetRunSpeed(minMaxRunAnimationSpeed.x +
                               (minMaxRunAnimationSpeed.y - minMaxRunAnimationSpeed.x) *
                                   params.runForce);
    RaiseGameEvent(GameEvent::on_start_motion);
    if (playerCamera) playerCamera->OnStartRunning();
    if (physicsAnimationController) physicsAnimationController->StartRun(params.runForce);
}

void StickmanPlayer::OnRunJumpInput(JumpEventParams params) {
    SetCameraTarget(PhysicsLimb("spine0"));
    if (physicsAnimationController) {
        // The event's force (1 from the run zone) scaled by the run force chosen at the start;
        // the `jumpForce` field is not part of it.
        physicsAnimationController->RunJump(
            params.jumpDirection, params.jumpForce * runInputSpeed * abilityJumpForcePercent);
        if (StickmanPhysicsController* physics = physicsController()) physics->Ungrab(true);
        physicsAnimationController->useAutoGrab = true;
    }
    RaiseGameEvent(GameEvent::on_start_gameplay);
}

// Direction 1 gives a torque factor of -1 in free flight and +1 while grabbing, each times the
// rotation ability. Air and ground torque are handed over together with the same factor.
void StickmanPlayer::ApplyPhysicsTorque(int direction) {
    StickmanPhysicsController* physics = physicsController();
    if (!physics) return;
    // Hanging from a hand, the body swings around the grip, so the spin reads reversed.
    float sign = physics->isGrabbing() ? -1.0f : 1.0f;
    float turn = -static_cast<float>(direction);
    // The rotation-speed ability bought in the abilities screen spins the figure faster.
    const float spin = sign * turn * abilityRotationForcePercent;
    physics->ApplyTorque(airTorqueForce * spin, groundTorqueForce * spin);
}

void StickmanPlayer::ActivateStunt(const std::string& stuntName) {
    if (StickmanAnimationController* animation = animationController())
        animation->PlayStuntAnimation(stuntName);
}

// Returns the figure to its standing, animated form for another attempt. The physics limbs are
// hidden and their colliders disabled, the camera goes back to the animated spine, and auto-grab
// stays off until motion starts. Outfit and equipment are applied again after the animation has
// been reset.
void StickmanPlayer::ResetPlayer() {
    rest_.Reset();
    if (equipmentHolder) equipmentHolder->LevelReset();
    StickmanPhysicsController* physics = physicsController();
    if (physics) physics->ShowAllGraphics(false);
    if (StickmanAnimationController* animation = animationController())
        animation->ShowAllGraphics(true);
    if (physicsAnimationController) {
        physicsAnimationController->LevelReset();
        physicsAnimationController->useAutoGrab = false;
    }
    if (physics)
        for (Collider* collider : physics->gameObject()->GetComponentsInChildren<Collider>(true))
            collider->setEnabled(false);
    SetCameraTarget(AnimatedLimb("spine0"));
    if (playerWeaponSystem) playerWeaponSystem->ResetTransformGroup();
    InitializeOutfit();
    EquipAnimationController();
    // The next life of a figure that died starts whole and with full health; a figure that
    // was only hurt keeps what it has left.
    if (playerState == StickmanPlayerState::dead) {
        // Joined before health returns, so the new life begins with a complete body. The state is
        // set here because setHealth can move it to dead but not back to alive.
        RejoinSplitLimbs();
        playerState = StickmanPlayerState::alive;
        setHealth(maxHealth * abilityHealthPercent);
    }
}

// Despite its name this sends a run start, not a jump; it comes back to the figure through
// OnRunStartInput.
void StickmanPlayer::RunJumpInput(RunStartEventParams params) {
    InputManager::instance()->TriggerRunStartInputEvent(params);
}

// Jumps from the animated hips towards the pointer. With the hips at (1, 1) and the pointer at (4,
// 5) the offset is (3, 4), normalized to (0.6, 0.8), so the distance has no effect.
void StickmanPlayer::GetJumpInput() {
    Transform* hips = AnimatedLimb("spine0");
    Camera* camera = playerCamera && playerCamera->cam ? playerCamera->cam.get() : Camera::main();
    if (!hips || !camera) {
        Log::Warning("StickmanPlayer: no animated \"spine0\" or camera for a jump to the pointer");
        return;
    }
    glm::vec3 pointer = camera->ScreenToWorldPoint(Input::mousePosition());
    glm::vec2 direction = glm::vec2(pointer) - glm::vec2(hips->position());
    // A pointer right on the hips gives no direction; straight up is the jump it means.
    direction = glm::length(direction) > 1e-6f ? glm::normalize(direction) : glm::vec2(0, 1);
    // OnJumpInput reads just the direction and works out the force itself from the default force
    // and the jump ability.
    InputManager::instance()->TriggerJumpInputEvent(
        JumpEventParams{direction, defaultJumpFromPositionForce});
}

// Weighs one impact and reacts in steps: above 0.3 of the threshold it sounds, above the full
// threshold it hurts, and above twice the threshold it may crack a bone. Dust rises for any hit
// with a contact point, however light.
void StickmanPlayer::OnLimbCollisionDamage(const CollisionDamageArgs& args,
                                           StickmanPhysicsLimb* /*limb*/) {
    if (!InGameplay()) return;
    StickmanPhysicsController* physics = physicsController();
    float threshold =
        physics ? physics->collisionDamageParameters.minCollisionDamageThreshold : 0.0f;
    // A protection of 2 halves the damage. The last factor blends towards
    // maxCollisionDamageReducted by the outfit's share: with 0.4 and a share of 0.5 it is 1 - 0.6
    // * 0.5 = 0.7. Since damageNormalizer is already in the result, the comparisons below multiply
    // the threshold by it too.
    float damage =
        PhysicsUtils::GetDamageByCollision(args.collision) * damageNormalizer *
        (1.0f / abilityProtectionPercent) * collisionDamageModifier *
        (1.0f + (maxCollisionDamageReducted - 1.0f) * collisionDamageOutfitProtectionPercent);
    if (damage > threshold * 0.3f * damageNormalizer) PlayImpactSound();
    if (damage > threshold * damageNormalizer) {
        setHealth(health() - damage);
        PlayScream();
        PlayImpactSound();
    }
    // The draw excludes its upper end, as the index draw in SplitLimbs requires, so 8 and 9 pass:
    // two chances in ten. It is made only for hits strong enough, so weaker ones do not advance
    // the random sequence here.
    if (damage > threshold * 2.0f * damageNormalizer && Random::Range(0, 10) >= 8)
        if (ILevelSoundPlayer* sounds = Sounds())
            sounds->PlaySoundOnce("bone-crack", BoneCrackVolume(), Random::Range(0.6f, 1.0f), 0.0f);
    if (!args.collision.contacts.empty())
        SummonDust(args.collision.contacts.front().point, args.collision.contacts.front().normal);
}

// Bullets have no threshold: each one costs health and asks for a scream. The outfit blend works
// as for collisions, with its own limit and share.
void StickmanPlayer::OnLimbBulletDamage(const BulletDamageArgs& args,
                                        StickmanPhysicsLimb* /*limb*/) {
    if (!InGameplay()) return;
    setHealth(health() -
              args.damage * damageNormalizer * (1.0f / abilityProtectionPercent) *
                  bulletDamageModifier *
                  (1.0f + (maxBulletDamageReducted - 1.0f) * bulletDamageOutfitProtectionPercent));
    PlayScream();
}

void StickmanPlayer::OnLimbOtherDamage(const OtherDamageArgs& args, StickmanPhysicsLimb* /*limb*/) {
    if (!InGameplay()) return;
    // Saw and explosion damage is divided by the protection ability alone; neither
    // damageNormalizer nor the outfit enters. Any other kind of argument leaves health as it is
    // but still brings a scream.
    if (const CircularSawCollisionArgs* saw = args.As<CircularSawCollisionArgs>()) {
        setHealth(health() - saw->damage / abilityProtectionPercent);
        if (!saw->collision.contacts.empty())
            SummonDust(saw->collision.contacts.front().point,
                       saw->collision.contacts.front().normal);
    } else if (const ExplosionDamageArgs* explosion = args.As<ExplosionDamageArgs>()) {
        setHealth(health() - explosion->damage / abilityProtectionPercent);
    }
    PlayScream();
}

void StickmanPlayer::OnDeath() {
    // The limbs come off before the controller hears of the death, so a reset that follows finds
    // splitJoints_ already filled.
    SplitLimbs();
    if (GameControllerBase* controller = GameControllerBase::instance())
        controller->OnPlayerDeath();
}

// Takes a random choice of limbs off the body by destroying their hinges, and records in
// splitJoints_ what RejoinSplitLimbs needs to rebuild them. Limbs without a hinge are passed over.
void StickmanPlayer::SplitLimbs() {
    StickmanPhysicsController* physics = physicsController();
    if (!physics) return;
    const std::vector<Ref<StickmanPhysicsLimb>>& limbs = physics->physicsLimbs;
    const int n = static_cast<int>(limbs.size());
    // Splitting goes ahead when the draw reaches 1 - chanceToSplitLimbs: with a chance of 0.3,
    // from 0.7 upwards.
    float r = Random::value();
    // The draw includes 1, so a zero chance needs its own guard to mean "never".
    if (chanceToSplitLimbs <= 0.0f || r < 1.0f - chanceToSplitLimbs) return;
    // nearbyint rounds halves to even under the default rounding mode.
    int kept = static_cast<int>(std::nearbyint(
        std::clamp(splitLimbsPercent * static_cast<float>(n), 0.0f, static_cast<float>(n))));
    // The list starts with all limb indices and loses `kept` random ones, so splitLimbsPercent is
    // the share that stays on. Ten limbs at 0.25 give 2.5, rounded to 2 kept and 8 taken off.
    // After i removals n - i entries remain, which bounds the draw.
    std::vector<int> loose(n);
    std::iota(loose.begin(), loose.end(), 0);
    for (int i = 0; i < kept; ++i) loose.erase(loose.begin() + Random::Range(0, n - i));
    for (int index : loose) {
        StickmanPhysicsLimb* limb = limbs[index].get();
        HingeJoint* joint = limb ? limb->hj.get() : nullptr;
        if (!joint) continue;
        // The settings and the rest rotation must be taken while the joint still exists; it is
        // destroyed at the end of this pass.
        SplitJoint split{limb, HingeJointUtils::GetSettings(*joint)};
        // The measured connected anchor is where the hinge was made; joined again, it must not
        // be worked out afresh from wherever the limb has flown.
        split.settings.autoConfigureConnectedAnchor = false;
        const Rigidbody* parent = split.settings.connectedBody.get();
        const glm::quat parentRotation =
            parent ? parent->transform()->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        // The limb's rotation relative to its parent with the hinge's current bend taken out. With
        // the parent at 20 degrees, the limb at 65 and the hinge at 30, the rest rotation is 15.
        // Without a parent body the world takes its place.
        split.restRotation = glm::inverse(parentRotation) * joint->transform()->rotation() *
                             Mathf::EulerZ(-joint->angle());
        splitJoints_.push_back(std::move(split));
        Destroy(joint);
    }
}

void StickmanPlayer::RejoinSplitLimbs() {
    std::vector<SplitJoint> pending = std::move(splitJoints_);
    // A moved-from vector is valid but its content is unspecified, so it is emptied explicitly.
    splitJoints_.clear();
    // A limb goes back onto its parent only once the parent itself is back in place.
    auto waitsForParent = [&pending](const SplitJoint& split) {
        // If a forearm and its hand are both off, the hand waits while the forearm is in the list.
        // Placed first, it would be set against a forearm that has yet to move.
        const Rigidbody* parent = split.settings.connectedBody.get();
        return parent && std::any_of(pending.begin(), pending.end(), [&](const SplitJoint& other) {
                   return &other != &split && other.limb && other.limb->rb.get() == parent;
               });
    };
    while (!pending.empty()) {
        auto next = std::find_if(pending.begin(), pending.end(),
                                 [&](const SplitJoint& split) { return !waitsForParent(split); });
        // Limbs hang from one another in a tree; a loop could only come from broken data.
        if (next == pending.end()) next = pending.begin();
        // Erased only after use, since `next` points into the list. Each pass removes one entry,
        // so the loop ends even when the fallback above was taken.
        Rejoin(*next);
        pending.erase(next);
    }
}

void StickmanPlayer::Rejoin(const SplitJoint& split) {
    StickmanPhysicsLimb* limb = split.limb.get();
    // Nothing to do for a limb that is gone, already has a hinge or has no body; a second hinge
    // must not be added.
    if (!limb || limb->hj || !limb->rb) return;
    Transform* own = limb->rb->transform();
    const Rigidbody* parent = split.settings.connectedBody.get();
    const Transform* parentTransform = parent ? parent->transform() : nullptr;
    // Rotation comes before position, because turning the limb moves the world point of its
    // anchor, which the shift below is measured from.
    own->setRotation(
        (parentTransform ? parentTransform->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) *
        split.restRotation);
    const glm::vec3 hinge = parentTransform
                                ? parentTransform->TransformPoint(split.settings.connectedAnchor)
                                : split.settings.connectedAnchor;
    // Shifts the limb until its anchor meets the hinge point: an anchor at (2.5, 3) and a hinge at
    // (2, 3) move it by (-0.5, 0).
    own->setPosition(own->position() + (hinge - own->TransformPoint(split.settings.anchor)));
    // Created once the limb is in its rest pose, so the hinge is not made across the gap.
    HingeJoint* joint = HingeJointUtils::GetJoint(limb->rb.get(), split.settings);
    limb->hj = joint;
    // The angle calculation holds its own reference to the joint, so both have to be pointed at
    // the new one.
    limb->jointAngleCalculationInfo.joint = joint;
}

// An assigned soundPlayer takes precedence over the EffectsManager. Sound names are still drawn
// from the EffectsManager in PlayThrottledSound.
ILevelSoundPlayer* StickmanPlayer::Sounds() {
    if (soundPlayer) return soundPlayer.get();
    return EffectsManager::instance();
}

void StickmanPlayer::PlayScream() {
    PlayThrottledSound(lastScreamTime, screamDelay, &EffectsManager::GetPlayerRandomScreamSoundName,
                       0.6f, 0.9f);
}

void StickmanPlayer::PlayImpactSound() {
    PlayThrottledSound(lastImpactSoundTime, impactSoundDelay,
                       &EffectsManager::GetPlayerRandomImpactSoundName, 0.8f, 1.0f);
}

// Plays a random sound unless one of its kind came within `delay`. The caller's timestamp is
// passed by reference, so screams and impacts are limited separately. With a last time of 10 and a
// delay of 0.5, a call at 10.5 is still silent. A second call in the same frame is dropped too.
void StickmanPlayer::PlayThrottledSound(float& lastTime, float delay,
                                        std::string (EffectsManager::*randomName)(), float minPitch,
                                        float maxPitch) {
    float now = Time::time();
    if (now <= lastTime + delay) return;
    if (ILevelSoundPlayer* sounds = Sounds()) {
        // One draw after the other, so a seed gives the same sound with every compiler.
        const std::string name = (EffectsManager::instance()->*randomName)();
        const float volume = Random::Range(0.1f, 0.3f);
        const float pitch = Random::Range(minPitch, maxPitch);
        sounds->PlaySoundOnce(name, volume, pitch, 0.0f);
    }
    lastTime = now;
}

void StickmanPlayer::SummonDust(const glm::vec3& point, const glm::vec3& normal) {
    // Turns the effect's +x axis onto the surface normal: a floor normal of (0, 1) gives 90
    // degrees.
    float angle = std::atan2(normal.y, normal.x);
    glm::quat rotation = glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f));
    EffectsManager::instance()->SummonParticle<DustParticle>(point, rotation);
}

void StickmanPlayer::SetCameraTarget(Transform* target) {
    // Looked up on first need, so a camera assigned beforehand is kept and a missing one is tried
    // again at the next call.
    if (!playerCamera) playerCamera = CameraFollow::instance();
    if (playerCamera) playerCamera->SetCameraTarget(target);
}

void StickmanPlayer::InitializeOutfit() {
    // Searched anew at each call, from Initialize and from ResetPlayer, and before the equipment
    // is applied in both.
    if (IPlayerOutfit* outfit = FindObjectOfType<IPlayerOutfit>(true)) outfit->Initialize();
}

void StickmanPlayer::EquipAnimationController() {
    if (equipmentHolder) equipmentHolder->EquipAnimationController();
}

// This and the weapon calls below pass straight to the weapon system and do nothing without one;
// isActivatedWeapon then answers false.
void StickmanPlayer::ShowWeapon() {
    if (playerWeaponSystem) playerWeaponSystem->ShowWeapon();
}

void StickmanPlayer::HideWeapon() {
    if (playerWeaponSystem) playerWeaponSystem->HideWeapon();
}

void StickmanPlayer::ShowPhysicsWeapon(bool show) {
    if (playerWeaponSystem) playerWeaponSystem->ShowPhysicsWeapon(show);
}

bool StickmanPlayer::isActivatedWeapon() const {
    return playerWeaponSystem && playerWeaponSystem->isActivatedWeapon();
}

void StickmanPlayer::DeactivatePlayerWeapon() {
    if (playerWeaponSystem) playerWeaponSystem->DeactivatePlayerWeapon();
}
