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

void OrvexPoolObject::OnPush() { gameObject()->SetActive(false); }

void OrvexPoolObject::Push() { OrvexPoolManager::instance()->Push(Group(), this); }

void OrvexPoolObject::FailedPush() {
    Log::Info("Failed push!");
    Destroy(gameObject());
}
