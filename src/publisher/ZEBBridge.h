#pragma once

#include <functional>
#include <string>

#include "game/IRewardedAdProvider.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

// The one door of the game to the publisher's services. This build has no advertisement
// service behind it: no advertisement is ever loaded, so every interstitial request fails and
// every rewarded request is refused.
class ZEBBridge : public Component, public IRewardedAdProvider {
public:
    // The first bridge made; one is made, kept across scene loads, when none exists yet.
    static ZEBBridge* instance();

    bool showOpenAds = true;
    Event<> OnBannerLoaded;

    template <class V>
    void Fields(V& v) {
        v("showOpenAds", showOpenAds);
    }

    // Shows an interstitial advertisement, or fails: `onShowFail` (if given) is called at
    // once and the reason is logged.
    void ShowInterstitial(std::function<void()> onShowDone = {},
                          std::function<void()> onShowFail = {});
    // False when no rewarded advertisement is loaded; then neither callback is ever called.
    bool ShowRewarded(std::function<void()> onDone, std::function<void()> onFailed) override;
    bool IsInterstitialReady() const;
    bool IsRewardedReady() const;
    // Writes the event to the log; with no analytics service behind the bridge, that is all.
    void LogGameEvent(const std::string& eventName);

    // Keeps the first bridge across scene loads; a later one destroys itself.
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Ref<ZEBBridge> instance_;
};
