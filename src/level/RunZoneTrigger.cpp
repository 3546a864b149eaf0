/*
 * Follows the feet through the zone as a state machine and ends the run-up by sending one jump.
 * The motion event arms it; Update then advances the state, asks for slow motion on entry and
 * redraws the arrow while aiming. Button input only changes the target angle or sets
 * `forcedSlowmotionStop`. The jump itself leaves from SlowmotionEventController, which is called
 * either by the slow motion or, if that was refused, by Update. LevelReset must run before another
 * attempt, as it clears the flags that the last one left set.
 */
#include "level/RunZoneTrigger.h"

#include <cmath>

#include "game/GameAction.h"
#include "game/GameControllerBase.h"
#include "game/GameEvents.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"
#include "player/InputManager.h"
#include "player/SlowmotionManager.h"
#include "player/StickmanPlayer.h"

namespace {

constexpr float kEntryAngle = 30.0f;
constexpr const char* kFootNames[] = {"rleg3", "lleg3"};

// Unit vector for an angle: 0 degrees gives (1, 0), 30 gives about (0.87, 0.5).
glm::vec2 Direction(float degrees) {
    float radians = degrees * Mathf::Deg2Rad;
    return {std::cos(radians), std::sin(radians)};
}

}  // namespace

void RunZoneTrigger::Awake() {
    Initialize();
}

void RunZoneTrigger::Initialize() {
    GameEvents::RegisterEvent(GameEvent::on_start_motion,
                              GameAction::Bind(this, &RunZoneTrigger::OnStartMotion));
    // Read straight after registering, because a later registration would replace the last ID.
    // OnDestroy needs it to unregister.
    startMotionEventID_ = GameEvents::lastEventID();
    LevelReset();
}

void RunZoneTrigger::OnDestroy() {
    if (startMotionEventID_ != 0) GameEvents::UnregisterEvent(startMotionEventID_);
    startMotionEventID_ = 0;
}

void RunZoneTrigger::LevelReset() {
    BuildDetectionTargets();
    forcedSlowmotionStop = false;
    state = RunZoneState::none;
    pollsEndTest_ = false;
    // Left running, the slow motion would wait on an end test that a zone back at `none`
    // never passes.
    if (slowmotion_ != 0)
        if (SlowmotionManager* manager = SlowmotionManager::InstanceIfExist())
            if (manager->IsRunning(slowmotion_)) manager->StopSlowmotion();
    slowmotion_ = 0;
    if (runJumpDirectionArrow) runJumpDirectionArrow->ActivateArrow(false);
}

void RunZoneTrigger::BuildDetectionTargets() {
    detectionTargets.clear();
    for (const char* name : kFootNames)
        if (Transform* foot = PlayerLimb(name)) detectionTargets.emplace_back(foot);
    // One flag per foot found, all cleared; Update indexes both lists together.
    detectedTargets.assign(detectionTargets.size(), false);
}

Transform* RunZoneTrigger::PlayerLimb(const std::string& name) {
    StickmanPlayer* player = nullptr;
    if (GameControllerBase* controller = GameControllerBase::instance())
        player = dynamic_cast<StickmanPlayer*>(controller->stickmanPlayer());
    // The controller's figure comes first; the global instance serves when there is no controller
    // or its figure is not a StickmanPlayer.
    if (!player) player = StickmanPlayer::instance();
    return player ? player->AnimatedLimb(name) : nullptr;
}

void RunZoneTrigger::OnStartMotion() {
    state = RunZoneState::motion_started;
    // The figure may have come into the scene after the zone; without feet the zone could
    // never end the run-up.
    if (detectionTargets.empty()) {
        BuildDetectionTargets();
        if (detectionTargets.empty()) Log::Warning("The run zone finds no feet of a player figure");
    }
}

bool RunZoneTrigger::IsInsideZone(const glm::vec3& point) const {
    if (!zoneStart || !zoneEnd) return false;
    return zoneStart->position().x < point.x && point.x < zoneEnd->position().x;
}

int RunZoneTrigger::CountTargetsInside() const {
    int count = 0;
    // Counts the feet inside right now, unlike `detectedTargets`, which remembers past visits.
    for (const Ref<Transform>& target : detectionTargets)
        if (target && IsInsideZone(target->position())) ++count;
    return count;
}

void RunZoneTrigger::Update() {
    switch (state) {
        case RunZoneState::motion_started: {
            if (CountTargetsInside() < 1) return;
            directionAngleSmoothDamp = 0.0f;
            state = RunZoneState::zone_entered;
            // Target and current angle start equal and the smoothing velocity at zero, so the
            // arrow stands still until the player turns it.
            targetDirectionAngle = kEntryAngle;
            currentDirectionAngle = kEntryAngle;
            // The callback may outlive this component, so it holds a Ref it can test instead of a
            // bare `this`.
            Ref<RunZoneTrigger> self = this;
            SlowmotionManager* manager = SlowmotionManager::instance();
            const bool slowed = manager->CreateSlowmotion(
                {0.1f, 0.2f, 0.0f, 0.5f, [self] {
                     // A zone gone with its scene has nothing left to hold the slow motion for.
                     return self ? self->SlowmotionEventController() : true;
                 }});
            slowmotion_ = slowed ? manager->currentSlowmotionCoroutine : 0;
            // Exactly one side runs the end test: the slow motion if it was granted, otherwise
            // this zone's Update.
            pollsEndTest_ = !slowed;
            return;
        }
        case RunZoneState::zone_entered: {
            bool all = true;
            for (std::size_t i = 0; i < detectionTargets.size(); ++i) {
                // A flag once set stays set, so the feet need not be inside together: one may have
                // left before the other enters.
                if (!detectedTargets[i] && detectionTargets[i] &&
                    IsInsideZone(detectionTargets[i]->position()))
                    detectedTargets[i] = true;
                all = all && detectedTargets[i];
            }
            if (all) state = RunZoneState::zone_all_detected;
            DrawArrow();
            PollEndTest();
            return;
        }
        case RunZoneState::zone_all_detected:
            // The state changes before the poll below, so a polled zone sends its jump in this
            // same frame. On the next one `zone_left` returns without polling.
            if (CountTargetsInside() == 0) state = RunZoneState::zone_left;
            // Drawn before the end test: DrawArrow shows the arrow and a passed test hides it, so
            // the reverse order would leave it visible.
            DrawArrow();
            PollEndTest();
            return;
        case RunZoneState::none:
        case RunZoneState::zone_left:
            return;
    }
}

void RunZoneTrigger::PollEndTest() {
    if (pollsEndTest_ && SlowmotionEventController()) pollsEndTest_ = false;
}

void RunZoneTrigger::DrawArrow() {
    const float dt = Time::deltaTime();
    // Smoothing runs even without an arrow object, since the jump takes its direction from this
    // angle.
    currentDirectionAngle =
        Mathf::SmoothDamp(currentDirectionAngle, targetDirectionAngle, directionAngleSmoothDamp,
                          directionAngleSmoothTime * dt, Mathf::Infinity, dt);
    if (!runJumpDirectionArrow) return;
    runJumpDirectionArrow->ActivateArrow(true);
    if (Transform* spine = PlayerLimb("spine0")) {
        glm::vec3 at = spine->position();
        at.z = 0.0f;
        runJumpDirectionArrow->SetArrowPosition(at);
    }
    runJumpDirectionArrow->SetArrowDirection(glm::vec3(Direction(currentDirectionAngle), 0.0f));
}

void RunZoneTrigger::GetJumpDirectionRotation(int direction) {
    // Holding the right button for one second of game time at the default speed turns 30 degrees
    // into 25; the clamp then keeps the target within the limits.
    targetDirectionAngle += -angleChangeSpeed * static_cast<float>(direction) * Time::deltaTime();
    targetDirectionAngle = Mathf::Clamp(targetDirectionAngle, minAngle, maxAngle);
}

void RunZoneTrigger::GetJumpInput() {
    // Only a request: the jump is sent when the end test next runs.
    forcedSlowmotionStop = true;
}

void RunZoneTrigger::OnJumpDirectionChoose(float /*progress*/) {
    forcedSlowmotionStop = true;
}

bool RunZoneTrigger::SlowmotionEventController() {
    if (state != RunZoneState::zone_left && !forcedSlowmotionStop) return false;
    if (runJumpDirectionArrow) runJumpDirectionArrow->ActivateArrow(false);
    SendJumpInput();
    // Also covers a jump by button, where the state was still an earlier one; Update then stops
    // drawing the arrow.
    state = RunZoneState::zone_left;
    return true;
}

void RunZoneTrigger::SendJumpInput() {
    JumpEventParams params;
    // Uses the smoothed angle, not the target, so the jump goes where the arrow pointed.
    params.jumpDirection = Direction(currentDirectionAngle);
    params.jumpForce = 1.0f;
    InputManager::instance()->TriggerRunJumpInputEvent(params);
}
