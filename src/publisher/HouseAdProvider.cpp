/*
 * Plays the game's own tip cards as advertisements, driven by Update. Load only marks a format's
 * slot as loading with a due time; Update later makes it loaded, or idle again on a configured
 * failure, and tells the listener. Show uses up a loaded slot and fills the single shared card,
 * after which Update runs its countdown. A card ends through HideCard, reached from the close
 * button or, for a rewarded card, when the count runs out.
 */
#include "publisher/HouseAdProvider.h"

#include <cmath>
#include <iterator>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"
#include "publisher/IAdProviderListener.h"

namespace {

struct Tip {
    const char* title;
    const char* body;
};

// Shown in turn, so that every run of the game shows the same cards in the same order.
constexpr Tip kTips[] = {
    {"Tip: the standing jump", "Hold JUMP and let go when the arrow points where you want to fly."},
    {"Tip: the run start", "Let go of RUN at a high charge: a fast run jumps further."},
    {"Try a stunt", "Buy a stunt in the shop and tap its button in the air."},
    {"Try an outfit", "Outfits protect the figure: a helmet takes the edge off a hard landing."},
    {"Try the level editor", "Build your own world, save it and play it."},
};

float Now() {
    return Time::realtimeSinceStartup();
}

}  // namespace

void HouseAdProvider::Configure(const AdsConfig& config) {
    config_ = config;
    // Each format gets its own count: with houseFailedLoads at 2, the first two interstitial loads
    // and the first two rewarded loads fail, and the third of each succeeds.
    for (Slot& slot : slots_) slot.failuresLeft = config.houseFailedLoads;
}

void HouseAdProvider::Load(AdFormat format) {
    Slot& slot = SlotOf(format);
    // A repeated request leaves readyAt alone, so asking every frame cannot push the due time
    // back.
    if (slot.state != LoadState::idle) return;
    slot.state = LoadState::loading;
    slot.readyAt = Now() + config_.houseLoadSeconds;
}

bool HouseAdProvider::IsLoaded(AdFormat format) const {
    return SlotOf(format).state == LoadState::loaded;
}

bool HouseAdProvider::IsShowing(AdFormat* format) const {
    if (showing_ && format) *format = showingFormat_;
    return showing_;
}

HouseAdCard* HouseAdProvider::Card() {
    if (card_) return card_.get();
    GameObject* original = Resources::Load(cardTemplate);
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original);
    HouseAdCard* card = copy->GetComponent<HouseAdCard>();
    if (!card) {
        Log::Error(std::string("The template ") + cardTemplate + " has no HouseAdCard");
        Destroy(copy);
        return nullptr;
    }
    DontDestroyOnLoad(copy);
    // The card lives in its own object and may outlast the provider, so the callback holds a Ref
    // it can test instead of a bare this.
    Ref<HouseAdProvider> self(this);
    card->onClose = [self] {
        if (self) self->CloseCard();
    };
    card_ = card;
    return card;
}

void HouseAdProvider::Show(AdFormat format, const std::string& /*placement*/) {
    Slot& slot = SlotOf(format);
    // Card() is tried before anything changes, so a refused Show leaves the slot loaded and the
    // tip order as it was.
    HouseAdCard* card = slot.state == LoadState::loaded && !showing_ ? Card() : nullptr;
    if (!card) {
        if (listener_) listener_->OnAdDisplayFailed(format);
        return;
    }
    slot.state = LoadState::idle;
    const Tip& tip = kTips[nextTip_];
    // Wraps after the last of the five tips: (4 + 1) % 5 is 0. Rewarded cards take a turn too,
    // though they show only the body.
    nextTip_ = (nextTip_ + 1) % static_cast<int>(std::size(kTips));
    if (format == AdFormat::rewarded)
        card->Show("Your reward is coming", tip.body, "Close without the reward");
    else
        card->Show(tip.title, tip.body, "Close");
    showing_ = true;
    showingFormat_ = format;
    shownAt_ = Now();
    card->ShowCloseButton(format == AdFormat::rewarded);
    // Sets the countdown and close button at once, so the card does not spend a frame with the
    // texts of the previous one.
    Update();
}

void HouseAdProvider::CloseCard() {
    if (!showing_) return;
    // An interstitial's close button only appears after its first seconds.
    if (showingFormat_ == AdFormat::interstitial && Now() - shownAt_ < interstitialCloseAfter)
        return;
    // showing_ is cleared before the listener hears of it, so a new Show made from the report is
    // not refused. A rewarded card closed here sends OnAdHidden without OnRewardReceived.
    HideCard();
    if (listener_) listener_->OnAdHidden(showingFormat_);
}

void HouseAdProvider::HideCard() {
    showing_ = false;
    if (card_) card_->Hide();
}

void HouseAdProvider::Update() {
    const float now = Now();
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        Slot& slot = slots_[i];
        if (slot.state != LoadState::loading || now < slot.readyAt) continue;
        const auto format = static_cast<AdFormat>(i);
        if (slot.failuresLeft > 0) {
            slot.failuresLeft -= 1;
            // Nothing retries here: the slot is idle again and waits for the next Load call.
            slot.state = LoadState::idle;
            if (listener_) listener_->OnAdLoadFailed(format, "held back by ads.json");
        } else {
            slot.state = LoadState::loaded;
            if (listener_) listener_->OnAdLoaded(format);
        }
    }
    if (!showing_ || !card_) return;
    const float elapsed = now - shownAt_;
    if (showingFormat_ == AdFormat::interstitial) {
        const bool closable = elapsed >= interstitialCloseAfter;
        card_->ShowCloseButton(closable);
        // Rounded up so that the text never reads 0: at 0.5 seconds ceil(1.5) gives 2, at 1.2
        // seconds ceil(0.8) gives 1, and from 2 seconds the text is empty.
        card_->SetCountdown(closable ? ""
                                     : "You can close this in " +
                                           std::to_string(static_cast<int>(
                                               std::ceil(interstitialCloseAfter - elapsed))));
        return;
    }
    if (elapsed < rewardedSeconds) {
        card_->SetCountdown("Reward in " +
                            std::to_string(static_cast<int>(std::ceil(rewardedSeconds - elapsed))));
        return;
    }
    HideCard();
    if (listener_) {
        // The reward is reported before the hiding, so by the time a listener hears OnAdHidden it
        // already knows whether the card paid.
        listener_->OnRewardReceived();
        listener_->OnAdHidden(AdFormat::rewarded);
    }
}

void HouseAdProvider::OnDestroy() {
    // The card was kept across scene loads as a separate object, so it has to be destroyed
    // explicitly.
    if (card_) Destroy(card_->gameObject());
}
