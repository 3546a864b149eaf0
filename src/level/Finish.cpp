#include "level/Finish.h"

#include "game/GameControllerBase.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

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

void Finish::ReachFinish() {
    GameControllerBase* controller = GameControllerBase::instance();
    if (!controller) {
        Log::Warning("The finish was reached, but the scene has no level controller");
        return;
    }
    controller->ReachFinish();
}

void Finish::Touched(const GameObject* other) {
    if (other && playerMask.Contains(other->layer())) ReachFinish();
}
