#include "publisher/ZEBBridge.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

ZEBBridge* ZEBBridge::instance() {
    if (!instance_) {
        GameObject* go = GameObject::Create("ZEBBridge");
        go->AddComponent<ZEBBridge>();
    }
    return instance_.get();
}

void ZEBBridge::Awake() {
    if (instance_ && instance_.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance_ = this;
    DontDestroyOnLoad(gameObject());
}

void ZEBBridge::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

bool ZEBBridge::IsInterstitialReady() const {
    return false;
}

bool ZEBBridge::IsRewardedReady() const {
    return false;
}

void ZEBBridge::ShowInterstitial(std::function<void()> /*onShowDone*/,
                                 std::function<void()> onShowFail) {
    if (onShowFail) onShowFail();
    Log::Info("Show Inter Fail: Not Loaded!");
}

bool ZEBBridge::ShowRewarded(std::function<void()> /*onDone*/, std::function<void()> /*onFailed*/) {
    return IsRewardedReady();
}

void ZEBBridge::LogGameEvent(const std::string& eventName) {
    Log::Info("log_game_event: " + eventName);
}
