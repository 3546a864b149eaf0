#include "effects/OrvexPoolObject.h"

#include "effects/OrvexPoolManager.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

std::string OrvexPoolObject::Group() const { return gameObject()->name(); }

void OrvexPoolObject::Awake() {
    myTransform_ = transform();
    DontDestroyOnLoad(gameObject());
}

void OrvexPoolObject::SetTransform(const glm::vec3& position, const glm::quat& rotation) {
    MyTransform()->SetPositionAndRotation(position, rotation);
}

void OrvexPoolObject::Create() { gameObject()->SetActive(true); }

void OrvexPoolObject::OnPush() {
    // Filed before its planned return came due: that return must not file it again later,
    // in the middle of its next use.
    StopRoutine(pushRoutine_);
    pushRoutine_ = 0;
    gameObject()->SetActive(false);
}

void OrvexPoolObject::Push() { OrvexPoolManager::instance()->Push(Group(), this); }

void OrvexPoolObject::PushAfter(float seconds) {
    StopRoutine(pushRoutine_);
    pushRoutine_ = StartRoutine(PushLater(seconds));
}

Routine OrvexPoolObject::PushLater(float seconds) {
    co_await WaitSeconds(seconds);
    pushRoutine_ = 0;
    Push();
}

void OrvexPoolObject::FailedPush() {
    Log::Info("Failed push!");
    Destroy(gameObject());
}
