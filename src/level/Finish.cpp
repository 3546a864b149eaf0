/*
 * Decides whether a touch wins the level. All four contact callbacks lead to Touched, which
 * filters by layer and by whether the level is still undecided, then puts a touching body through
 * Lands and FigureAbove. A touch that passes goes on to ReachFinish, which tells the level
 * controller and points the camera; one that fails goes to Refuse.
 */
#include "level/Finish.h"

#include "game/GameControllerBase.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/CameraFollow.h"
#include "stickman/StickmanPhysicsController.h"
#include "stickman/StickmanPhysicsLimb.h"

void Finish::Start() {
    GameControllerBase* controller = GameControllerBase::instance();
    if (controller && controller->GetGameType() == GameType::killer) gameObject()->SetActive(false);
}

void Finish::OnCollisionEnter(const Collision& collision) {
    Touched(collision.gameObject);
}

void Finish::OnTriggerEnter(Collider& other) {
    Touched(other.gameObject());
}

void Finish::OnCollisionStay(const Collision& collision) {
    Touched(collision.gameObject);
}

void Finish::OnTriggerStay(Collider& other) {
    Touched(other.gameObject());
}

void Finish::ReachFinish() {
    GameControllerBase* controller = GameControllerBase::instance();
    if (!controller) {
        Log::Warning("The finish was reached, but the scene has no level controller");
        return;
    }
    // Read before the report, so the camera is held only when this call turns an undecided level
    // into a win, not when a finished one is reported again.
    const bool open = controller->GetGameResult() == GameResult::none;
    controller->ReachFinish();
    if (open && controller->GetGameResult() == GameResult::win)
        if (CameraFollow* camera = CameraFollow::instance())
            camera->HoldOn(transform(), cameraHoldOffset);
}

bool Finish::Lands(float surfaceY, glm::vec3 limb, float limbVelocityY) const {
    // With fallingSpeed 1, a limb moving at -0.5 passes here, while one at exactly -1 counts as
    // falling and needs ground.
    if (limbVelocityY > -fallingSpeed) return true;
    // The ray ends landingTolerance below the surface: a limb at 1.2 over a surface at 1 with
    // tolerance 0.3 gets 0.5, down to 0.7. A limb at 0.6 gets -0.1 and is refused without a cast.
    const float reach = limb.y - surfaceY + landingTolerance;
    if (reach <= 0.0f) return false;
    // The ray is cast at z 0 whatever the limb's own depth, so only ground that crosses that plane
    // is found.
    return Physics::Raycast({limb.x, limb.y, 0.0f}, {0.0f, -1.0f, 0.0f}, reach, groundMask);
}

bool Finish::FigureAbove(float surfaceY, glm::vec3 figureMiddle) const {
    // The limbs' centres of a figure lying flat on the surface are all above it. Its middle
    // needs ground under both sides of it: one hanging past the lip, arms on the surface,
    // tips back into the pit.
    const float height = figureMiddle.y - surfaceY;
    if (height < 0.0f) return false;
    // Both rays have to hit: a middle at x 5 with half width 0.25 is tested at 4.75 and 5.25.
    for (float side : {-footingHalfWidth, footingHalfWidth})
        if (!Physics::Raycast({figureMiddle.x + side, figureMiddle.y, 0.0f}, {0.0f, -1.0f, 0.0f},
                              height + landingTolerance, groundMask))
            return false;
    return true;
}

namespace {

// The mean position of the figure's physics limbs when `limb` is one of them, else the
// touching body's own position.
glm::vec3 FigureMiddle(const GameObject& limbObject, const Rigidbody& limb) {
    const StickmanPhysicsLimb* part = limbObject.GetComponent<StickmanPhysicsLimb>();
    const StickmanPhysicsController* figure = part ? part->physicsController.get() : nullptr;
    if (!figure) return limb.position();
    glm::vec3 sum(0.0f);
    int count = 0;
    // Limbs without a body are left out of both the sum and the count, so they do not pull the
    // mean towards zero. If none remain, the touching body stands in, which also avoids dividing
    // by 0.
    for (const Ref<StickmanPhysicsLimb>& each : figure->physicsLimbs)
        if (each && each->rb) {
            sum += each->rb->position();
            ++count;
        }
    return count > 0 ? sum / static_cast<float>(count) : limb.position();
}

}  // namespace

void Finish::Refuse() {
    // The flag is never cleared, so each finish logs at most one refusal.
    if (!refusalLogged_)
        Log::Info("The figure touched the finish falling past its landing surface: no win");
    refusalLogged_ = true;
}

void Finish::Touched(const GameObject* other) {
    if (!other || !playerMask.Contains(other->layer())) return;
    GameControllerBase* controller = GameControllerBase::instance();
    // The stay callbacks keep coming, so a decided level stops here. Without a controller the
    // touch goes on, and ReachFinish logs the warning.
    if (controller && controller->GetGameResult() != GameResult::none) return;
    const float surfaceY = transform()->position().y;
    // The landing tests need a position and a velocity, so a touching object with no Rigidbody of
    // its own goes straight to ReachFinish.
    if (const Rigidbody* body = other->GetComponent<Rigidbody>()) {
        if (!Lands(surfaceY, body->position(), body->velocity().y) ||
            !FigureAbove(surfaceY, FigureMiddle(*other, *body))) {
            Refuse();
            return;
        }
    }
    ReachFinish();
}
