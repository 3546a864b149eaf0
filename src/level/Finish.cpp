#include "level/Finish.h"

#include "game/GameControllerBase.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/CameraFollow.h"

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
    const bool open = controller->GetGameResult() == GameResult::none;
    controller->ReachFinish();
    if (open && controller->GetGameResult() == GameResult::win)
        if (CameraFollow* camera = CameraFollow::instance())
            camera->HoldOn(transform(), cameraHoldOffset);
}

bool Finish::Lands(float surfaceY, glm::vec3 limb, float limbVelocityY) const {
    if (limbVelocityY > -fallingSpeed) return true;
    const float reach = limb.y - surfaceY + landingTolerance;
    if (reach <= 0.0f) return false;
    return Physics::Raycast({limb.x, limb.y, 0.0f}, {0.0f, -1.0f, 0.0f}, reach, groundMask);
}

void Finish::Touched(const GameObject* other) {
    if (!other || !playerMask.Contains(other->layer())) return;
    GameControllerBase* controller = GameControllerBase::instance();
    if (controller && controller->GetGameResult() != GameResult::none) return;
    if (const Rigidbody* body = other->GetComponent<Rigidbody>()) {
        if (!Lands(transform()->position().y, body->position(), body->velocity().y)) {
            if (!refusalLogged_)
                Log::Info("The figure touched the finish falling past its landing surface: no win");
            refusalLogged_ = true;
            return;
        }
    }
    ReachFinish();
}
