#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "publisher/FakeAdProvider.h"
#include "publisher/ZEB_AD_MAX.h"
#include "support/EngineTest.h"

namespace {

constexpr AdFormat inter = AdFormat::interstitial;
constexpr AdFormat rewarded = AdFormat::rewarded;

class AdTimingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* go = GameObject::Create("Ads");
        ads = go->AddComponent<ZEB_AD_MAX>();
        ads->Configure(&provider, AdsConfig{});
        Step(1);  // the first frame asks for one of each
    }

    // Shows an interstitial and closes it; the close is taken in on the frame after.
    void ShowAndClose() {
        provider.FinishLoad(inter, true);
        ads->ShowInterstitial({}, {});
        provider.listener->OnAdHidden(inter);
        Step(1);
    }

    FakeAdProvider provider;
    ZEB_AD_MAX* ads = nullptr;
};

// The time is asked first: right after a close no interstitial shows, loaded or not, and the
// caller hears of the failure before the reason is logged.
TEST_F(AdTimingTest, TheGateComesBeforeTheLoadedCheck) {
    struct Case {
        const char* name;
        bool recentlyClosed;
        bool loaded;
        const char* message;
    };
    const Case cases[] = {
        {"just closed, loaded", true, true, "Show Inter Fail: Not this Time!"},
        {"just closed, not loaded", true, false, "Show Inter Fail: Not this Time!"},
        {"long ago, not loaded", false, false, "Show Inter Fail: Not Loaded!"},
        {"long ago, loaded", false, true, "Show Inter Done!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads->lastTimeShowAd = c.recentlyClosed ? Time::realtimeSinceStartup() - 10.0f
                                               : Time::realtimeSinceStartup() - 46.0f;
        provider.loaded[0] = c.loaded;
        provider.shown.clear();
        LogCapture log;
        int failed = 0, done = 0, linesWhenFailed = -1;
        ads->ShowInterstitial([&] { ++done; },
                              [&] {
                                  ++failed;
                                  linesWhenFailed = static_cast<int>(log.lines().size());
                              });
        const bool shows = std::string(c.message) == "Show Inter Done!";
        EXPECT_EQ(log.Count(LogLevel::info, c.message), 1);
        EXPECT_EQ(provider.shown.size(), shows ? 1u : 0u);
        EXPECT_EQ(failed, shows ? 0 : 1);
        if (!shows) {
            EXPECT_EQ(linesWhenFailed, 0) << "the callback runs before the message";
        }
        EXPECT_EQ(ads->IsInterstitialReady(), false);
        Step(3);
        EXPECT_EQ(done, 0) << "done only comes after a close";
    }
}

// The default gate of 45 s is counted in real time: a slow-motion run does not stretch it.
TEST_F(AdTimingTest, TheDefaultGateIsFortyFiveRealSecondsThroughSlowMotion) {
    ShowAndClose();
    const float closedAt = ads->lastTimeShowAd;
    EXPECT_FLOAT_EQ(ads->TimeShowAds(), 45.0f);
    provider.FinishLoad(inter, true);
    Time::setTimeScale(0.1f);
    const float gameTimeBefore = Time::time();
    RunFor(44.5);
    ASSERT_LT(Time::time() - gameTimeBefore, 5.0f) << "slow motion ran";
    EXPECT_FALSE(ads->IsInterstitialReady());
    LogCapture early;
    ads->ShowInterstitial({}, {});
    EXPECT_EQ(early.Count("Show Inter Fail: Not this Time!"), 1);

    RunFor(0.6);
    EXPECT_GE(Time::realtimeSinceStartup() - closedAt, 45.0f);
    EXPECT_TRUE(ads->IsInterstitialReady());
    LogCapture late;
    ads->ShowInterstitial({}, {});
    EXPECT_EQ(late.Count("Show Inter Done!"), 1);
}

TEST_F(AdTimingTest, TheSavedGateReplacesTheDefault) {
    PlayerPrefs::SetFloat("TimeShowAds", 5.0f);
    ShowAndClose();
    provider.FinishLoad(inter, true);
    RunFor(4.9);
    EXPECT_FALSE(ads->IsInterstitialReady());
    RunFor(0.2);
    EXPECT_TRUE(ads->IsInterstitialReady());
}

// The close is a flag: the caller's callback and the time of the close belong to the next
// frame of the wrapper, never to the provider's report itself.
TEST_F(AdTimingTest, CallbacksAndTheCloseTimeComeOnTheNextFrame) {
    ads->lastTimeShowAd = -100.0f;
    provider.FinishLoad(inter, true);
    int done = 0;
    ads->ShowInterstitial([&] { ++done; }, {});
    RunFor(3);
    provider.listener->OnAdHidden(inter);
    EXPECT_EQ(done, 0);
    EXPECT_FLOAT_EQ(ads->lastTimeShowAd, -100.0f);
    Step(1);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(ads->lastTimeShowAd, Time::realtimeSinceStartup());
    Step(5);
    EXPECT_EQ(done, 1) << "once";

    struct Case {
        const char* name;
        bool rewardReceived;
        int completed;
        int failed;
    };
    for (const Case& c : {Case{"watched", true, 1, 0}, Case{"closed early", false, 0, 1}}) {
        SCOPED_TRACE(c.name);
        provider.FinishLoad(rewarded, true);
        int completed = 0, failed = 0;
        ASSERT_TRUE(ads->ShowRewarded([&] { ++completed; }, [&] { ++failed; }));
        if (c.rewardReceived) provider.listener->OnRewardReceived();
        provider.listener->OnAdHidden(rewarded);
        EXPECT_EQ(completed + failed, 0);
        Step(1);
        EXPECT_EQ(completed, c.completed);
        EXPECT_EQ(failed, c.failed);
        Step(3);
        EXPECT_EQ(completed + failed, 1);
    }
}

TEST_F(AdTimingTest, ARewardedRequestWithNoneLoadedIsRefusedAndNeverCallsBack) {
    int calls = 0;
    EXPECT_FALSE(ads->ShowRewarded([&] { ++calls; }, [&] { ++calls; }));
    RunFor(2);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(provider.shown.empty());
}

// Every 30 s the wrapper looks whether an interstitial is loaded and asks for one if not.
TEST_F(AdTimingTest, TheReloadCheckComesEveryThirtySeconds) {
    EXPECT_EQ(provider.Loads(inter), 1) << "the first frame";
    LogCapture log;
    RunFor(29.9);
    EXPECT_EQ(log.Count("Check Load Inter"), 0);
    RunFor(0.2);
    EXPECT_EQ(log.Count("Check Load Inter"), 1);
    EXPECT_EQ(provider.Loads(inter), 2);

    provider.FinishLoad(inter, true);
    RunFor(30.1);
    EXPECT_EQ(log.Count("Check Load Inter"), 2);
    EXPECT_EQ(provider.Loads(inter), 2) << "a loaded one is not asked for again";
}

TEST_F(AdTimingTest, RetriesWaitTwoToTheNumberOfFailuresUpToSixtyFourSeconds) {
    const float expected[] = {1, 2, 4, 8, 16, 32, 64, 64, 64};
    for (int n = 0; n <= 8; ++n) {
        SCOPED_TRACE("n = " + std::to_string(n));
        EXPECT_FLOAT_EQ(ZEB_AD_MAX::RetryDelay(n), expected[n]);
    }
}

// Failed loads of a format in a row wait 2, 4, ... 64 s before the next attempt; a load that
// succeeds starts the count again.
TEST_F(AdTimingTest, FailedLoadsAreRetriedAfterTheGrowingWait) {
    const float waits[] = {2, 4, 8, 16, 32, 64, 64};
    for (int failure = 1; failure <= 7; ++failure) {
        SCOPED_TRACE("failure " + std::to_string(failure));
        const int loadsBefore = provider.Loads(rewarded);
        provider.FinishLoad(rewarded, false);
        EXPECT_EQ(ads->retryAttempt_Rewarded, failure);
        RunFor(waits[failure - 1] - 0.1);
        EXPECT_EQ(provider.Loads(rewarded), loadsBefore);
        RunFor(0.2);
        EXPECT_EQ(provider.Loads(rewarded), loadsBefore + 1);
    }
    provider.FinishLoad(rewarded, true);
    EXPECT_EQ(ads->retryAttempt_Rewarded, 0);

    provider.FinishLoad(inter, false);
    EXPECT_EQ(ads->retryAttempt_Interestitial, 1);
    EXPECT_EQ(ads->retryAttempt_Rewarded, 0) << "each format counts its own";
}

}  // namespace
