/*
 * Follows a house advertisement through the whole chain: settings in ads.json, the bridge made
 * from them, a provider whose loads take time, the card on screen, and the result handed back to
 * the caller. Bridge() writes the settings and then makes the bridge, so a test calls it before
 * anything else touches ZEBBridge. Time is moved on with RunFor and Step, with waits placed just
 * before and just after a limit to show on which side of it something happens.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIText.h"
#include "publisher/AdManager.h"
#include "publisher/HouseAdCard.h"
#include "publisher/HouseAdProvider.h"
#include "publisher/PublisherRegistration.h"
#include "publisher/RewardedAdButton.h"
#include "publisher/ZEBBridge.h"
#include "publisher/ZEB_AD_MAX.h"
#include "support/EngineTest.h"

namespace {

// The whole bridge with its house cards, as the game makes it.
class HouseAdsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterPublisherComponents();
    }
    // The file must be written before the first call of ZEBBridge::instance(). The default
    // argument writes an empty object, which leaves the settings at their defaults. The provider
    // pointer is null afterwards if the settings turn the provider off.
    ZEBBridge* Bridge(const nlohmann::json& settings = nlohmann::json::object()) {
        saves.Write("ads.json", settings.dump());
        ZEBBridge* bridge = ZEBBridge::instance();
        provider = bridge->gameObject()->GetComponent<HouseAdProvider>();
        return bridge;
    }
    // The search includes inactive cards, so finding one does not mean it is visible; CardShown
    // therefore checks activeInHierarchy too.
    static HouseAdCard* Card() { return FindObjectOfType<HouseAdCard>(true); }
    static bool CardShown() {
        HouseAdCard* card = Card();
        return card && card->gameObject()->activeInHierarchy();
    }

    HouseAdProvider* provider = nullptr;
};

// Watched to its end, a rewarded card pays; closed before, it does not, and the caller hears
// which on the frame after.
TEST_F(HouseAdsTest, ARewardedCardPaysWhenWatchedAndNotWhenClosedEarly) {
    struct Case {
        const char* name;
        double closeAfter;  // negative: never closed
        RewardedResult result;
    };
    // The card runs for five seconds, so closing at 4.8 s is just short of the reward.
    const Case cases[] = {
        {"watched", -1, RewardedResult::complete},
        {"closed after 1 s", 1.0, RewardedResult::closed},
        {"closed after 4.8 s", 4.8, RewardedResult::closed},
    };
    ZEBBridge* bridge = Bridge();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunFor(1.1);  // the card loads
        ASSERT_TRUE(bridge->IsRewardedReady());
        std::vector<RewardedResult> results;
        AdManager::instance().ShowRewarded(
            {"coinsReward", [&](RewardedResult r) { results.push_back(r); }});
        EXPECT_TRUE(CardShown());
        EXPECT_FALSE(bridge->IsRewardedReady()) << "a card shows once";
        if (c.closeAfter >= 0) {
            RunFor(c.closeAfter);
            Card()->Close();
            EXPECT_FALSE(CardShown());
            EXPECT_TRUE(results.empty()) << "not inside the close";
        } else {
            // The two waits stand on either side of the five seconds: at 4.9 s the card is still
            // up, at 5.1 s it has closed itself. The countdown rounds up, so with 0.1 s left it
            // still shows 1.
            RunFor(4.9);
            EXPECT_TRUE(CardShown());
            EXPECT_NE(Card()->countdownText->text().find("Reward in 1"), std::string::npos);
            RunFor(0.2);
            EXPECT_FALSE(CardShown());
        }
        Step(2);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], c.result);
    }
}

// An interstitial card only lets itself be closed after two seconds; the caller's done comes
// on the frame after the close, with one analytics event per card however often the same
// callback was handed in.
TEST_F(HouseAdsTest, AnInterstitialClosesAfterTwoSecondsAndCallsBackOncePerCard) {
    // A gate of 0 lets the second card follow as soon as it has loaded; with the default of 45
    // seconds between interstitials it would be held back.
    ZEBBridge* bridge = Bridge({{"interstitialGateSeconds", 0}});
    RunFor(1.1);
    int done = 0;
    std::function<void()> onDone = [&] { ++done; };
    for (int card = 1; card <= 2; ++card) {
        SCOPED_TRACE("card " + std::to_string(card));
        ASSERT_TRUE(bridge->IsInterstitialReady());
        bridge->ShowInterstitial(onDone, {});
        ASSERT_TRUE(CardShown());
        // 1.9 s is just under the two seconds, so the button is hidden and even a direct Close()
        // must be ignored. The 0.2 s after it brings the card to 2.1 s, where both work.
        RunFor(1.9);
        EXPECT_FALSE(Card()->closeButton->activeSelf());
        Card()->Close();
        EXPECT_TRUE(CardShown()) << "too early to close";
        RunFor(0.2);
        EXPECT_TRUE(Card()->closeButton->activeSelf());
        Card()->Close();
        EXPECT_FALSE(CardShown());
        // The close alone must not call back: in round 1 the count is still 0 here and becomes 1
        // only after the next frame.
        EXPECT_EQ(done, card - 1);
        Step(1);
        EXPECT_EQ(done, card);
        // The gate is timed from the frame that reports the close, not from when the card opened,
        // so this must be compared before time moves on.
        EXPECT_FLOAT_EQ(ZEB_AD_MAX::instance()->lastTimeShowAd, Time::realtimeSinceStartup());
        RunFor(1.1);  // the next card loads
    }
    std::ifstream events(saves.path() / "events.jsonl");
    // Other events may share the file, so only lines with this event name are counted.
    int impressions = 0;
    for (std::string line; std::getline(events, line);)
        if (nlohmann::json::parse(line).value("event", "") == "ad_impression_custom_interstitial")
            ++impressions;
    EXPECT_EQ(impressions, 2);
}

// Loads that the settings make fail are retried after 2 and 4 s; the third one loads.
TEST_F(HouseAdsTest, FailedLoadsOfTheSettingsAreRetried) {
    // With loads of 0.5 s, the first fails at about 0.5 s and the second, after a wait of 2 s, at
    // about 3 s. After 4 s more the third starts, and is due at about 7.5 s. The last two checks
    // fall at 7.5 s and 7.7 s, on either side of it.
    ZEBBridge* bridge = Bridge({{"house", {{"failedLoads", 2}, {"loadSeconds", 0.5}}}});
    RunFor(0.6);
    EXPECT_EQ(ZEB_AD_MAX::instance()->retryAttempt_Rewarded, 1);
    RunFor(2.0 + 0.5);
    EXPECT_EQ(ZEB_AD_MAX::instance()->retryAttempt_Rewarded, 2);
    EXPECT_FALSE(bridge->IsRewardedReady());
    RunFor(3.9 + 0.5);
    EXPECT_FALSE(bridge->IsRewardedReady());
    RunFor(0.2);
    EXPECT_TRUE(bridge->IsRewardedReady());
    // A successful load sets the count of attempts back to 0.
    EXPECT_EQ(ZEB_AD_MAX::instance()->retryAttempt_Rewarded, 0);
}

TEST_F(HouseAdsTest, WithTheProviderOffNothingLoadsAndTheAdManagerStaysSilent) {
    // The gate is 0 so that it cannot be the reason for the refusal; what remains is that nothing
    // is loaded.
    ZEBBridge* bridge = Bridge({{"providerEnabled", false}, {"interstitialGateSeconds", 0}});
    RunFor(3);
    EXPECT_EQ(provider, nullptr);
    EXPECT_FALSE(bridge->IsRewardedReady());
    LogCapture log;
    bridge->ShowInterstitial();
    EXPECT_EQ(log.Count("Show Inter Fail: Not Loaded!"), 1);
    int calls = 0;
    AdManager::instance().ShowRewarded({"coinsReward", [&](RewardedResult) { ++calls; }});
    Step(2);
    EXPECT_EQ(calls, 0) << "a disabled ad manager never calls back";
    EXPECT_FALSE(CardShown());
}

// A button that needs a rewarded card cannot be pressed while none is ready, and says so.
TEST_F(HouseAdsTest, ARewardedButtonIsUnavailableUntilACardIsReady) {
    Bridge();
    GameObject* go = GameObject::Create("SkipLevelButton");
    Button* button = go->AddComponent<Button>();
    GameObject* labelObject = GameObject::Create("Label");
    labelObject->transform()->SetParent(go->transform(), false);
    UIText* label = labelObject->AddComponent<UIText>();
    // Set before the first frame, because the rewarded button replaces this text with "Loading..."
    // and must bring it back once a card is ready.
    label->setText("Skip level");
    RewardedAdButton* rewarded = go->AddComponent<RewardedAdButton>();
    rewarded->button = button;
    rewarded->label = label;
    int clicks = 0;
    button->onClick().AddListener(Callback<>::From([&] { ++clicks; }));

    Step(1);
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(label->text(), "Loading...");
    button->Press();
    EXPECT_EQ(clicks, 0);

    RunFor(1.1);
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(label->text(), "Skip level");
    button->Press();
    EXPECT_EQ(clicks, 1);

    // Showing uses up the loaded card, and the button picks that up on its next frame.
    ZEBBridge::instance()->ShowRewardedFor("skipLevel", [](RewardedResult) {});
    Step(1);
    EXPECT_FALSE(button->interactable()) << "the card on screen was the one that was ready";
}

}  // namespace
