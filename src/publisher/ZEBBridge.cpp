/*
 * Creates and configures the publisher's services on one lasting object and forwards the game's
 * calls to them. Awake does the wiring: it loads the settings, hands them to each service that
 * needs them, and registers the bridge with AdManager as its displayer. Requests for
 * advertisements pass through here to ZEB_AD_MAX, with an analytics event wrapped around the
 * success callback. Each forwarding call copes with a service that does not exist, by doing
 * nothing or by reporting failure.
 */
#include "publisher/ZEBBridge.h"

#include <memory>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "publisher/AdManager.h"
#include "publisher/HouseAdProvider.h"
#include "publisher/KeyServiceManager.h"
#include "publisher/ZEB_AD_MAX.h"
#include "publisher/ZEB_FA.h"
#include "publisher/ZEB_SO.h"

ZEBBridge* ZEBBridge::instance() {
    if (!instance_) {
        GameObject* go = GameObject::Create("ZEBBridge");
        // The new component is not stored here: instance_ is set in Awake, which has to run within
        // AddComponent for the return below to yield the new bridge.
        go->AddComponent<ZEBBridge>();
    }
    return instance_.get();
}

void ZEBBridge::Awake() {
    // A second bridge leaves before it loads settings or touches AdManager, so the first one's
    // wiring stays intact.
    if (instance_ && instance_.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance_ = this;
    DontDestroyOnLoad(gameObject());

    config_ = AdsConfig::Load();
    KeyServiceManager::Configure(config_);
    GameObject* go = gameObject();
    // Services already placed on the object are reused and only missing ones are added, so none is
    // doubled.
    if (!go->GetComponent<ZEB_FA>()) go->AddComponent<ZEB_FA>();
    ZEB_SO* store = go->GetComponent<ZEB_SO>();
    if (!store) store = go->AddComponent<ZEB_SO>();
    store->Configure(config_);
    // Made before the provider, so that what the provider reports in its frame reaches the
    // callers in the next one.
    ZEB_AD_MAX* ads = go->GetComponent<ZEB_AD_MAX>();
    if (!ads) ads = go->AddComponent<ZEB_AD_MAX>();
    // Stays null when the settings turn the provider off; ZEB_AD_MAX is still made and configured,
    // just with no provider behind it.
    HouseAdProvider* provider = nullptr;
    if (config_.providerEnabled) {
        provider = go->GetComponent<HouseAdProvider>();
        if (!provider) provider = go->AddComponent<HouseAdProvider>();
        provider->Configure(config_);
    }
    ads->Configure(provider, config_);
    AdManager::instance().displayer = this;
    AdManager::instance().state =
        config_.providerEnabled ? AdManagerState::active : AdManagerState::disabled;
}

void ZEBBridge::Start() {
    Application::setTargetFrameRate(60);
}

void ZEBBridge::OnDestroy() {
    // A duplicate destroyed in Awake also ends up here and must not clear the state of the bridge
    // in use.
    if (instance_.get() != this) return;
    instance_ = nullptr;
    // AdManager is reset only if it still points to this bridge, so a displayer set by someone
    // else is kept.
    if (AdManager::instance().displayer == this) {
        AdManager::instance().displayer = nullptr;
        AdManager::instance().state = AdManagerState::notInitialized;
    }
}

bool ZEBBridge::IsInterstitialReady() const {
    ZEB_AD_MAX* ads = ZEB_AD_MAX::instance();
    return ads && ads->IsInterstitialReady();
}

bool ZEBBridge::IsRewardedReady() const {
    ZEB_AD_MAX* ads = ZEB_AD_MAX::instance();
    return ads && ads->IsRewardedReady();
}

void ZEBBridge::ShowInterstitial(std::function<void()> onShowDone,
                                 std::function<void()> onShowFail) {
    // An empty callback stays empty and is passed on as such; in that case no event is logged
    // either.
    if (onShowDone) {
        // A fresh wrapper per request: the event is logged once per card shown, however often
        // a caller asks with the same callback.
        onShowDone = [this, done = std::move(onShowDone)] {
            LogGameEvent("ad_impression_custom_interstitial");
            done();
        };
    }
    if (ZEB_AD_MAX* ads = ZEB_AD_MAX::instance()) {
        ads->ShowInterstitial(std::move(onShowDone), std::move(onShowFail),
                              config_.interstitialPlacement);
        return;
    }
    // Reached only when there is no ZEB_AD_MAX; otherwise that service received both callbacks and
    // answers for the outcome.
    if (onShowFail) onShowFail();
    Log::Info("Show Inter Fail: Not Loaded!");
}

bool ZEBBridge::ShowRewarded(std::function<void()> onDone, std::function<void()> onFailed) {
    if (onDone) {
        // The caller's function is moved into the wrapper before the wrapper replaces it in
        // onDone, so the new function does not call itself.
        onDone = [this, done = std::move(onDone)] {
            LogGameEvent("ad_impression_custom_rewarded");
            done();
        };
    }
    ZEB_AD_MAX* ads = ZEB_AD_MAX::instance();
    return ads &&
           ads->ShowRewarded(std::move(onDone), std::move(onFailed), config_.skipLevelPlacement);
}

void ZEBBridge::ShowRewardedFor(const std::string& placement,
                                std::function<void(RewardedResult)> done) {
    // Three paths can report the end: the reward, the close and the immediate error. They share
    // one copy of the caller's function, and report accepts an empty one.
    auto shared = std::make_shared<std::function<void(RewardedResult)>>(std::move(done));
    auto report = [shared](RewardedResult result) {
        if (*shared) (*shared)(result);
    };
    ZEB_AD_MAX* ads = ZEB_AD_MAX::instance();
    const bool shown = ads && ads->ShowRewarded(
                                  [this, report] {
                                      LogGameEvent("ad_impression_custom_rewarded");
                                      report(RewardedResult::complete);
                                  },
                                  [report] { report(RewardedResult::closed); }, placement);
    // A false from ShowRewarded means that neither callback will come, so the error is reported
    // here and the caller still gets an answer.
    if (!shown) report(RewardedResult::error);
}

float ZEBBridge::RunningVersion() {
    float version = 0.0f;
    ZEB_FA::ParseVersion(Application::version(), &version);
    return version;
}

float ZEBBridge::NewestVersion() {
    // With nothing saved this equals the running version, so CheckForUpdate finds no update.
    return PlayerPrefs::GetFloat(newestVersionKey, RunningVersion());
}

void ZEBBridge::setNewestVersion(float version) {
    PlayerPrefs::SetFloat(newestVersionKey, version);
}

bool ZEBBridge::CheckForUpdate() const {
    // Strictly less: running 1.25 against a saved 1.5 is an update, while equal versions or a
    // lower saved one are not.
    return RunningVersion() < NewestVersion();
}

void ZEBBridge::Share() {
    if (ZEB_SO* store = ZEB_SO::instance()) store->Share();
}

void ZEBBridge::RateGame() {
    if (ZEB_SO* store = ZEB_SO::instance()) store->Rate();
}

void ZEBBridge::OpenStoreLink() {
    if (ZEB_SO* store = ZEB_SO::instance()) store->OpenStoreLink();
}

std::string ZEBBridge::GetData(const std::string& key) const {
    ZEB_FA* analytics = ZEB_FA::instance();
    return analytics ? analytics->GetData(key) : std::string();
}

void ZEBBridge::LogGameEvent(const std::string& eventName) {
    Log::Info("log_game_event: " + eventName);
    // The log line above is written even when there is no analytics service to take the event.
    if (ZEB_FA* analytics = ZEB_FA::instance()) analytics->LogEvent(eventName);
}

void ZEBBridge::LogGameEvent(const std::string& eventName, const std::string& parameterName,
                             const std::string& parameterValue) {
    if (ZEB_FA* analytics = ZEB_FA::instance())
        analytics->LogEvent(eventName, {{parameterName, parameterValue}});
}
