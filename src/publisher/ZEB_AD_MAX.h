#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "publisher/AdFormat.h"
#include "publisher/AdsConfig.h"
#include "publisher/IAdProviderListener.h"

class IAdProvider;

// The timing rules of interstitial and rewarded advertisements, whatever provider serves them:
// the least time between two interstitials, the loaded check, a reload check every 30 seconds,
// retries after failed loads with a growing wait, and the callers' callbacks run only from
// this component's frame, never from inside a provider's report.
//
// Every time here is real time: slow motion must not stretch the wait between two
// interstitials, nor the retries.
class ZEB_AD_MAX : public Component, public IAdProviderListener {
public:
    static constexpr const char* timeShowAdsKey = "TimeShowAds";
    static constexpr float reloadCheckSeconds = 30.0f;
    static constexpr int longestRetryExponent = 6;

    // The first one made; null when there is none (the bridge makes it).
    static ZEB_AD_MAX* instance();

    // Real seconds at which the last interstitial was closed (set on the frame after).
    float lastTimeShowAd = 0.0f;
    std::function<void()> onRewardCompleted;
    std::function<void()> onRewardFailed;
    std::function<void()> onInterShowDone;
    std::function<void()> onInterShowFail;
    bool rewardDone = false;
    bool rewardClose = false;
    bool interClose = false;
    float lastTimeCheckLoadedInter = 0.0f;
    int retryAttempt_Interestitial = 0;
    int retryAttempt_Rewarded = 0;

    // The provider (null: none, nothing ever loads) and the settings; loading starts on the
    // first frame.
    void Configure(IAdProvider* provider, const AdsConfig& config);

    // Fails with a logged reason (after calling `onShowFail`) when the last interstitial was
    // closed less than TimeShowAds() ago, or none is loaded.
    void ShowInterstitial(std::function<void()> onShowDone, std::function<void()> onShowFail,
                          const std::string& placement = "");
    // False when no rewarded advertisement is loaded; then neither callback is ever called.
    bool ShowRewarded(std::function<void()> onDone, std::function<void()> onFailed,
                      const std::string& placement = "");
    bool IsInterstitialReady() const;
    bool IsRewardedReady() const;
    // "TimeShowAds" of the saved settings, else the gate of ads.json.
    float TimeShowAds() const;
    // Seconds before the next load after `attempt` failures in a row: 2, 4, ... 64.
    static float RetryDelay(int attempt);

    // Asks for an interstitial unless one is loaded; remembers when it looked.
    void CheckAndLoadInterstitial();
    void CheckAndLoadRewarded();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // IAdProviderListener: flags and counters only.
    void OnAdLoaded(AdFormat format) override;
    void OnAdLoadFailed(AdFormat format, const std::string& reason) override;
    void OnAdDisplayFailed(AdFormat format) override;
    void OnAdHidden(AdFormat format) override;
    void OnRewardReceived() override;

private:
    static float Now();
    void FailInterstitial(const char* message);
    void LogImpression(AdFormat format, const std::string& placement);

    IAdProvider* provider_ = nullptr;
    AdsConfig config_;
    // Real seconds at which a failed format loads again; negative when no retry waits.
    float interstitialRetryAt_ = -1.0f;
    float rewardedRetryAt_ = -1.0f;

    static inline Ref<ZEB_AD_MAX> instance_;
};
