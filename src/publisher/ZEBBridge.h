#pragma once

#include <functional>
#include <string>

#include "game/IRewardedAdProvider.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "publisher/AdsConfig.h"
#include "publisher/IRewardedAdDisplayer.h"

// The one door of the game to the publisher's services: advertisements (ZEB_AD_MAX with the
// house provider behind it), analytics and remote configuration (ZEB_FA), the store page and
// sharing (ZEB_SO). The bridge's object holds all of them and outlives scene loads; the
// settings come from ads.json in the data folder.
class ZEBBridge : public Component, public IRewardedAdProvider, public IRewardedAdDisplayer {
public:
    static constexpr const char* newestVersionKey = "NewestVersion";

    // The first bridge made; one is made, kept across scene loads, when none exists yet.
    static ZEBBridge* instance();

    bool showOpenAds = true;
    Event<> OnBannerLoaded;

    template <class V>
    void Fields(V& v) {
        v("showOpenAds", showOpenAds);
    }

    const AdsConfig& config() const { return config_; }

    // Shows an interstitial advertisement, or fails: `onShowDone` (with an analytics event
    // added) on the frame after the card closes, or `onShowFail` at once with the reason logged.
    void ShowInterstitial(std::function<void()> onShowDone = {},
                          std::function<void()> onShowFail = {});
    // The level's skip: false when no rewarded advertisement is loaded, and then neither
    // callback is ever called.
    bool ShowRewarded(std::function<void()> onDone, std::function<void()> onFailed) override;
    // The ad manager's requests.
    void ShowRewardedFor(const std::string& placement,
                         std::function<void(RewardedResult)> done) override;
    bool IsInterstitialReady() const;
    bool IsRewardedReady() const;

    // "NewestVersion" of the saved settings, by default the running version; versions are
    // numbers as ZEB_FA::ParseVersion makes them.
    static float NewestVersion();
    static void setNewestVersion(float version);
    static float RunningVersion();
    bool CheckForUpdate() const;

    void Share();
    void RateGame();
    void OpenStoreLink();
    // The remote-configuration value of `key`; empty when there is none.
    std::string GetData(const std::string& key) const;
    // Writes "log_game_event: " + name to the log, then the analytics event.
    void LogGameEvent(const std::string& eventName);
    void LogGameEvent(const std::string& eventName, const std::string& parameterName,
                      const std::string& parameterValue);

    // Keeps the first bridge across scene loads (a later one destroys itself), reads the
    // settings and puts the services beside itself.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    AdsConfig config_;

    static inline Ref<ZEBBridge> instance_;
};
