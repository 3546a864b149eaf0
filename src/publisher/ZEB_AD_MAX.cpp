/*
 * Decides when interstitial and rewarded advertisements may show, and keeps asking a provider to
 * load the next ones. The provider's reports set flags, failure counts and retry deadlines; Update
 * later turns those into the callers' callbacks and new loads. Each show call replaces the
 * callbacks of the one before it for that format. Configure has to come before Start for the first
 * load to reach a provider, otherwise the periodic check picks it up for interstitials only.
 */
#include "publisher/ZEB_AD_MAX.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "publisher/IAdProvider.h"
#include "publisher/KeyServiceManager.h"
#include "publisher/ZEB_FA.h"

ZEB_AD_MAX* ZEB_AD_MAX::instance() {
    return instance_.get();
}

void ZEB_AD_MAX::Awake() {
    // The first component keeps the slot. A later one returns before it touches the shared pointer
    // or the lifetime of its object.
    if (instance_ && instance_.get() != this) {
        Destroy(this);
        return;
    }
    instance_ = this;
    DontDestroyOnLoad(gameObject());
}

// Only the holder clears the slot, so a duplicate turned away by Awake does not wipe the pointer
// to the first one.
void ZEB_AD_MAX::OnDestroy() {
    // The provider lives on the same object and may be gone already: it is not called here.
    if (instance_.get() == this) instance_ = nullptr;
}

void ZEB_AD_MAX::Configure(IAdProvider* provider, const AdsConfig& config) {
    // The old provider is detached while its pointer is still at hand, so it stops reporting here.
    // Neither provider is deleted: the pointer is borrowed and must stay valid until it is
    // replaced.
    if (provider_) provider_->SetListener(nullptr);
    provider_ = provider;
    config_ = config;
    if (provider_) provider_->SetListener(this);
}

float ZEB_AD_MAX::Now() {
    return Time::realtimeSinceStartup();
}

float ZEB_AD_MAX::TimeShowAds() const {
    // Read at each call, so a gate that ZEB_FA stores during the session counts from the next
    // check on.
    return PlayerPrefs::GetFloat(timeShowAdsKey, config_.interstitialGateSeconds);
}

float ZEB_AD_MAX::RetryDelay(int attempt) {
    // The exponent is held between 0 and 6: attempt 3 waits 8 seconds, attempt 9 still 64, and
    // zero or less gives 1.
    return std::exp2(static_cast<float>(std::clamp(attempt, 0, longestRetryExponent)));
}

void ZEB_AD_MAX::Start() {
    Log::Info("Ad service key: " + std::string(KeyServiceManager::AD_MAX_SDK_KEY.empty()
                                                   ? "none (house provider)"
                                                   : "set"));
    CheckAndLoadInterstitial();
    CheckAndLoadRewarded();
}

bool ZEB_AD_MAX::IsInterstitialReady() const {
    // lastTimeShowAd starts at 0, so the gate also holds back the first interstitial: with a gate
    // of 30, none is ready before 30 real seconds have passed.
    return TimeShowAds() <= Now() - lastTimeShowAd && provider_ &&
           provider_->IsLoaded(AdFormat::interstitial);
}

bool ZEB_AD_MAX::IsRewardedReady() const {
    return provider_ && provider_->IsLoaded(AdFormat::rewarded);
}

// The failure callback runs at once, inside ShowInterstitial, while the done callback waits for
// Update.
void ZEB_AD_MAX::FailInterstitial(const char* message) {
    if (onInterShowFail) onInterShowFail();
    Log::Info(message);
}

void ZEB_AD_MAX::ShowInterstitial(std::function<void()> onShowDone,
                                  std::function<void()> onShowFail, const std::string& placement) {
    // A close still waiting for Update must not run the callbacks stored below.
    interClose = false;
    onInterShowDone = std::move(onShowDone);
    onInterShowFail = std::move(onShowFail);
    // The time comes first: a player who just closed one is not shown another, loaded or not.
    if (TimeShowAds() > Now() - lastTimeShowAd)
        return FailInterstitial("Show Inter Fail: Not this Time!");
    if (!provider_ || !provider_->IsLoaded(AdFormat::interstitial))
        return FailInterstitial("Show Inter Fail: Not Loaded!");
    // An empty placement falls back to the configured one; ShowRewarded passes its own on as
    // given.
    const std::string& where = placement.empty() ? config_.interstitialPlacement : placement;
    provider_->Show(AdFormat::interstitial, where);
    LogImpression(AdFormat::interstitial, where);
    Log::Info("Show Inter Done!");
}

bool ZEB_AD_MAX::ShowRewarded(std::function<void()> onDone, std::function<void()> onFailed,
                              const std::string& placement) {
    // Both flags start over, so a reward left from an earlier show cannot count for this one.
    rewardDone = false;
    rewardClose = false;
    onRewardCompleted = std::move(onDone);
    onRewardFailed = std::move(onFailed);
    if (!provider_ || !provider_->IsLoaded(AdFormat::rewarded)) return false;
    provider_->Show(AdFormat::rewarded, placement);
    LogImpression(AdFormat::rewarded, placement);
    return true;
}

void ZEB_AD_MAX::LogImpression(AdFormat format, const std::string& placement) {
    ZEB_FA* analytics = ZEB_FA::instance();
    // Without the analytics component the show simply goes unrecorded.
    if (!analytics) return;
    const bool inter = format == AdFormat::interstitial;
    // The house cards earn nothing; the event keeps the shape a paying service would fill.
    analytics->LogEvent("ad_impression",
                        {{"ad_platform", "house"},
                         {"ad_source", "house"},
                         {"ad_unit_name", inter ? KeyServiceManager::AD_MAX_INTER_KEY
                                                : KeyServiceManager::AD_MAX_REWARDED_KEY},
                         {"ad_format", inter ? "INTER" : "REWARDED"},
                         {"value", 0.0},
                         {"currency", "USD"},
                         {"placement", placement}});
}

void ZEB_AD_MAX::CheckAndLoadInterstitial() {
    // Noted even when nothing can be loaded; otherwise the periodic check in Update would come
    // back every frame.
    lastTimeCheckLoadedInter = Now();
    Log::Info("Check Load Inter");
    if (!provider_ || !config_.interstitialsEnabled) return;
    if (!provider_->IsLoaded(AdFormat::interstitial)) provider_->Load(AdFormat::interstitial);
}

// No timer polls this format: the calls come from Start, from Update after a close, and from a
// retry that falls due.
void ZEB_AD_MAX::CheckAndLoadRewarded() {
    if (provider_ && !provider_->IsLoaded(AdFormat::rewarded)) provider_->Load(AdFormat::rewarded);
}

void ZEB_AD_MAX::Update() {
    const float now = Now();
    // The outcome is chosen only here, so the reward and the close may be reported in either order
    // before this frame.
    if (rewardClose) {
        rewardClose = false;
        // Taken out first: a callback may ask for the next advertisement at once.
        std::function<void()> callback =
            rewardDone ? std::move(onRewardCompleted) : std::move(onRewardFailed);
        // A moved-from function holds an unspecified value, so both slots are emptied by hand.
        // Done after the callback, this would wipe the callbacks of a show it had just started.
        onRewardCompleted = nullptr;
        onRewardFailed = nullptr;
        rewardDone = false;
        if (callback) callback();
        CheckAndLoadRewarded();
    }
    if (interClose) {
        interClose = false;
        // The gate counts from the close, not from the show: with a gate of 60, a close handled at
        // 100 seconds allows the next one from 160.
        lastTimeShowAd = now;
        std::function<void()> callback = std::move(onInterShowDone);
        onInterShowDone = nullptr;
        if (callback) callback();
        CheckAndLoadInterstitial();
    }
    if (now > lastTimeCheckLoadedInter + reloadCheckSeconds) CheckAndLoadInterstitial();
    if (interstitialRetryAt_ >= 0.0f && now >= interstitialRetryAt_) {
        // Cleared before the load, so a failure reported from within Load can set a new deadline
        // that survives.
        interstitialRetryAt_ = -1.0f;
        CheckAndLoadInterstitial();
    }
    if (rewardedRetryAt_ >= 0.0f && now >= rewardedRetryAt_) {
        rewardedRetryAt_ = -1.0f;
        CheckAndLoadRewarded();
    }
}

// A deadline already set stays; when it falls due, the check asks for nothing if the format is
// still loaded.
void ZEB_AD_MAX::OnAdLoaded(AdFormat format) {
    if (format == AdFormat::interstitial)
        retryAttempt_Interestitial = 0;
    else
        retryAttempt_Rewarded = 0;
}

void ZEB_AD_MAX::OnAdLoadFailed(AdFormat format, const std::string& reason) {
    const bool inter = format == AdFormat::interstitial;
    int& attempt = inter ? retryAttempt_Interestitial : retryAttempt_Rewarded;
    attempt += 1;
    // The failure is counted first, so the first wait is 2 seconds and the second 4. The count
    // itself has no upper bound; RetryDelay caps it.
    const float delay = RetryDelay(attempt);
    (inter ? interstitialRetryAt_ : rewardedRetryAt_) = Now() + delay;
    Log::Info(std::string(inter ? "Inter" : "Rewarded") + " load failed (" + reason +
              "), retry in " + std::to_string(static_cast<int>(delay)) + " s");
}

void ZEB_AD_MAX::OnAdDisplayFailed(AdFormat format) {
    if (format == AdFormat::interstitial) {
        if (provider_) provider_->Load(AdFormat::interstitial);
        return;
    }
    // The caller was told the advertisement shows; it hears of the failure as of a close
    // without the reward.
    rewardClose = true;
    if (provider_) provider_->Load(AdFormat::rewarded);
}

void ZEB_AD_MAX::OnAdHidden(AdFormat format) {
    if (format == AdFormat::interstitial) {
        interClose = true;
        return;
    }
    rewardClose = true;
    // The next rewarded one is asked for at once, whereas the interstitial's load waits for
    // Update.
    if (provider_) provider_->Load(AdFormat::rewarded);
}

void ZEB_AD_MAX::OnRewardReceived() {
    Log::Info("RewardDone");
    // This alone calls nobody: Update reads the flag once the close is reported too.
    rewardDone = true;
}
