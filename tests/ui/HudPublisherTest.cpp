#include <string>

#include <gtest/gtest.h>

#include "HudFixture.h"
#include "game/IRandomCoinsReward.h"
#include "game/ParkourGC.h"
#include "platform/render/SystemShell.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "publisher/HouseAdCard.h"
#include "publisher/RewardedAdButton.h"
#include "publisher/VoteDialog.h"
#include "publisher/ZEBBridge.h"

namespace {

// Stands in for the coin roll of the random-coins panel.
class FakeCoinRoll : public Component, public IRandomCoinsReward {
public:
    int rolls = 0;
    void GetCoinsValue() override { ++rolls; }
};

class HudPublisherTest : public HudTest {
protected:
    HouseAdCard* Card() { return FindObjectOfType<HouseAdCard>(true); }
    Button* MenuButton(const char* name) {
        GameObject* go = Child(std::string("InGame/GameMenu/Panel/") + name);
        return go ? go->GetComponent<Button>() : nullptr;
    }
};

TEST_F(HudPublisherTest, TheMenuButtonsThatNeedARewardedCardWaitForOne) {
    MakeLevel<ParkourGC>();
    hud->ActivateInGameMenu(true);
    Step(1);
    for (const char* name : {"SkipLevelButton", "CoinsRewardButton"}) {
        SCOPED_TRACE(name);
        Button* button = MenuButton(name);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->GetComponent<RewardedAdButton>(), nullptr);
        EXPECT_FALSE(button->interactable());
    }
    RunFor(1.1);
    for (const char* name : {"SkipLevelButton", "CoinsRewardButton"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(MenuButton(name)->interactable());
    }
}

// Watched to the end, the card shows the random-coins panel and starts its roll; closed early,
// nothing happens.
TEST_F(HudPublisherTest, TheCoinsRewardRollsOnlyAfterAWatchedCard) {
    MakeLevel<ParkourGC>();
    GameObject* panel = GameObject::Create("RandomCoins");
    panel->transform()->SetParent(hud->gameObject()->transform(), false);
    panel->AddComponent<UIImage>();
    FakeCoinRoll* roll = panel->AddComponent<FakeCoinRoll>();
    panel->SetActive(false);
    hud->randomCoinsRect = panel;

    ZEBBridge::instance();  // as the game makes it at start
    RunFor(1.1);
    hud->GetRandomCoinsReward();
    ASSERT_NE(Card(), nullptr);
    ASSERT_TRUE(Card()->gameObject()->activeSelf());
    RunFor(1);
    Card()->Close();
    RunFor(0.5);
    EXPECT_EQ(roll->rolls, 0);
    EXPECT_FALSE(panel->activeSelf());

    RunFor(1.1);
    hud->GetRandomCoinsReward();
    RunFor(5.1);
    EXPECT_EQ(roll->rolls, 1);
    FinishFades();
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(HudPublisherTest, TheStoreLinkOpensTheAddressOfTheSettings) {
    MakeLevel<ParkourGC>();
    Button* link = MenuButton("StoreLinkButton");
    ASSERT_NE(link, nullptr);
    hud->ActivateInGameMenu(true);
    FinishFades();
    link->Press();
    EXPECT_EQ(SystemShell::lastURL(), ZEBBridge::instance()->config().storeLinkUrl);
}

TEST_F(HudPublisherTest, TheHubHoldsTheRatingDialog) {
    MakeLevel<ParkourGC>();
    ASSERT_NE(hub->voteDialog, nullptr);
    VoteDialog* dialog = hub->voteDialog.get();
    EXPECT_FALSE(dialog->background->activeSelf());
    dialog->ShowVoteDialog();
    FinishFades();
    EXPECT_TRUE(dialog->dialogGraphics->activeSelf());
    EXPECT_FALSE(dialog->askGraphics->activeSelf());
}

}  // namespace

namespace {

// Closing the menu through the skip must not ask for an interstitial: one shown there would
// take the place of the rewarded card the skip is waiting for.
TEST_F(HudPublisherTest, TheSkipButtonShowsTheRewardedCardEvenWhenAnInterstitialIsDue) {
    saves.Write("ads.json", R"({"interstitialGateSeconds": 0})");
    MakeLevel<ParkourGC>();
    ZEBBridge* bridge = ZEBBridge::instance();
    RunFor(1.1);
    ASSERT_TRUE(bridge->IsInterstitialReady());
    ASSERT_TRUE(bridge->IsRewardedReady());
    Button* skip = MenuButton("SkipLevelButton");
    ASSERT_NE(skip, nullptr);
    // The menu as the skip finds it: open, with no card in front of it.
    hud->gameMenuRoot->SetActive(true);
    FinishFades();
    skip->Press();
    ASSERT_NE(Card(), nullptr);
    EXPECT_TRUE(Card()->gameObject()->activeSelf());
    EXPECT_EQ(Card()->titleText->text(), "Your reward is coming");
    EXPECT_TRUE(bridge->IsInterstitialReady()) << "no interstitial was used up";
    EXPECT_FALSE(hud->gameMenuRoot->activeSelf());
}

}  // namespace
