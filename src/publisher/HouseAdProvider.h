#pragma once

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "publisher/AdsConfig.h"
#include "publisher/HouseAdCard.h"
#include "publisher/IAdProvider.h"

// The built-in provider: the game's own cards instead of someone else's advertisements.
// An interstitial is a tip, a level or an outfit to try, closable after two seconds; a
// rewarded card counts five seconds down and pays when the count ends, not when it is closed
// before. A card "loads" for a configured time and, when ads.json says so, the first loads
// fail. Times are real time: slow motion does not stretch a card.
class HouseAdProvider : public Component, public IAdProvider {
public:
    static constexpr const char* cardTemplate = "Publisher/HouseAdCard";
    static constexpr float interstitialCloseAfter = 2.0f;
    static constexpr float rewardedSeconds = 5.0f;

    void Configure(const AdsConfig& config);

    // IAdProvider
    void SetListener(IAdProviderListener* listener) override { listener_ = listener; }
    void Load(AdFormat format) override;
    bool IsLoaded(AdFormat format) const override;
    void Show(AdFormat format, const std::string& placement) override;

    // The format of the card on screen; false when none shows.
    bool IsShowing(AdFormat* format = nullptr) const;
    // What the close button does.
    void CloseCard();

    void Update() override;
    void OnDestroy() override;

private:
    enum class LoadState { idle, loading, loaded };
    struct Slot {
        LoadState state = LoadState::idle;
        float readyAt = 0.0f;
        int failuresLeft = 0;
    };

    Slot& SlotOf(AdFormat format) { return slots_[static_cast<int>(format)]; }
    const Slot& SlotOf(AdFormat format) const { return slots_[static_cast<int>(format)]; }
    HouseAdCard* Card();
    void HideCard();

    AdsConfig config_;
    IAdProviderListener* listener_ = nullptr;
    std::array<Slot, 2> slots_;
    Ref<HouseAdCard> card_;
    bool showing_ = false;
    AdFormat showingFormat_ = AdFormat::interstitial;
    float shownAt_ = 0.0f;
    int nextTip_ = 0;
};
