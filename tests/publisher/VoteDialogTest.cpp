/*
 * Checks the rating dialog by itself and then as the game offers it after wins. A star click
 * stores the number under "player-vote", and "player-gp-vote" holds the state of the rating page:
 * -1 below four stars, 0 from four stars on, 1 once the player agrees. The first fixture builds
 * the dialog by hand from three panels. The second loads a small level again and again and wins
 * it, watching the flag in GameData that says the dialog has been shown in this run.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/GameControllerBase.h"
#include "game/GameControllerRegistration.h"
#include "game/GameData.h"
#include "game/GameRegistration.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/SystemShell.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UIImage.h"
#include "publisher/PublisherRegistration.h"
#include "publisher/VoteDialog.h"
#include "publisher/ZEBBridge.h"
#include "support/EngineTest.h"

namespace {

class VoteDialogTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameComponents();
        GameObject* root = GameObject::Create("VoteDialog");
        dialog = root->AddComponent<VoteDialog>();
        dialog->background = Panel("Background", root);
        dialog->dialogGraphics = Panel("Stars", root);
        dialog->askGraphics = Panel("Ask", root);
        // The flag lives in GameData and not in the dialog, so it is cleared here to start each
        // test as if nothing had been offered.
        GameData::instance()->_isShowDialogRating = false;
    }
    // Panels start inactive, so one found active later was switched on by the dialog.
    static GameObject* Panel(const char* name, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        go->AddComponent<UIImage>();
        go->SetActive(false);
        return go;
    }
    // Lets the fades end.
    void Settle() { RunFor(0.5); }

    VoteDialog* dialog = nullptr;
};

// Any star rating is an answer; only four stars or more lead on to the rating page.
TEST_F(VoteDialogTest, EveryRatingIsAVoteAndOnlyFourOrMoreStarsAskForThePage) {
    for (int stars = 1; stars <= 5; ++stars) {
        SCOPED_TRACE(std::to_string(stars) + " stars");
        PlayerPrefs::DeleteAll();
        EXPECT_FALSE(dialog->PlayerHasVoted());
        dialog->ShowVoteDialog();
        Settle();
        EXPECT_TRUE(GameData::instance()->_isShowDialogRating);
        EXPECT_TRUE(dialog->dialogGraphics->activeSelf());

        dialog->HandleStarClick(stars);
        // Reading the store again drops values that were set but not saved, so the checks below
        // fail unless the click itself saved the rating.
        PlayerPrefs::Reload();  // what the next start of the game reads
        EXPECT_EQ(PlayerPrefs::GetInt("player-vote"), stars);
        // Three stars store -1 and end the matter; four store 0, which leaves the question about
        // the page open.
        EXPECT_EQ(PlayerPrefs::GetInt("player-gp-vote"), stars < 4 ? -1 : 0);
        EXPECT_TRUE(dialog->PlayerHasVoted());
        Settle();
        EXPECT_FALSE(dialog->dialogGraphics->activeSelf());
        // From four stars on, the question takes the place of the stars over the same background.
        // Below four, the background goes too.
        EXPECT_EQ(dialog->askGraphics->activeSelf(), stars >= 4);
        EXPECT_EQ(dialog->background->activeSelf(), stars >= 4);
        dialog->CloseAllDialogs();
        Settle();
        EXPECT_FALSE(dialog->askGraphics->activeSelf());
        EXPECT_FALSE(dialog->background->activeSelf());
    }
}

TEST_F(VoteDialogTest, AgreeingToRateStoresItAndOpensTheRatingPage) {
    ZEBBridge::instance();
    dialog->ShowVoteDialog();
    dialog->HandleStarClick(5);
    Settle();
    LogCapture log;
    dialog->VoteGPYes();
    // Checked before the fades have run, so the answer must be stored at the press and not when
    // the dialog has closed.
    EXPECT_EQ(PlayerPrefs::GetInt("player-gp-vote"), 1);
    EXPECT_EQ(SystemShell::lastURL(), ZEBBridge::instance()->config().ratePageUrl);
    EXPECT_TRUE(log.Contains("Headless run: not opening")) << "tests never start a browser";
    Settle();
    EXPECT_FALSE(dialog->askGraphics->activeSelf());
    EXPECT_FALSE(dialog->background->activeSelf());
}

TEST_F(VoteDialogTest, DecliningThePageClosesEverythingAndStillCountsTheStars) {
    dialog->ShowVoteDialog();
    dialog->HandleStarClick(4);
    Settle();
    dialog->VoteGPNo();
    Settle();
    EXPECT_FALSE(dialog->askGraphics->activeSelf());
    EXPECT_FALSE(dialog->background->activeSelf());
    // Declining leaves 0, the same value that the click on four stars stored.
    EXPECT_EQ(PlayerPrefs::GetInt("player-gp-vote"), 0);
    EXPECT_TRUE(dialog->PlayerHasVoted());
}

TEST_F(VoteDialogTest, StarsOutsideOneToFiveAreRefused) {
    // 0 and 6 are the nearest values outside the range. HasKey is used because GetInt alone would
    // not tell a stored 0 from no entry.
    for (int stars : {0, 6, -1}) {
        LogCapture log;
        dialog->HandleStarClick(stars);
        EXPECT_FALSE(PlayerPrefs::HasKey("player-vote"));
        EXPECT_FALSE(dialog->PlayerHasVoted());
        EXPECT_TRUE(log.Contains("is not 1 to 5"));
    }
}

}  // namespace

namespace {

class RatingAfterWinsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameComponents();
        RegisterGameControllers();
        RegisterPublisherComponents();
        UseSceneStandIns({{"Parkour_7", R"({"objects": [
            {"name": "GameController", "components": [{"type": "ParkourGC"}]},
            {"name": "Rating", "components": [{"type": "VoteDialog"}]}]})"}});
    }

    // Plays `wins` wins in a new run of the game; the win after which the dialog came, or 0.
    int OfferedOnWin(int wins) {
        // Only the two fields that belong to a run are reset. PlayerPrefs is left alone, so a
        // rating given earlier still counts in the new run.
        GameData::instance()->_gameplayCount = 0;
        GameData::instance()->_isShowDialogRating = false;
        int offered = 0;
        for (int win = 1; win <= wins; ++win) {
            std::string error;
            // Each win needs a freshly loaded level. EXPECT is used because the ASSERT macros
            // return without a value and cannot stand in a function that returns int.
            EXPECT_TRUE(SceneManager::LoadSceneNow("Parkour_7", &error)) << error;
            Step(1);
            const bool before = GameData::instance()->_isShowDialogRating;
            GameControllerBase::instance()->ReachFinish();
            // Only the change from false to true is recorded. The flag then stays set, so wins 6
            // to 8 leave the result at 5.
            if (!before && GameData::instance()->_isShowDialogRating) offered = win;
        }
        return offered;
    }
};

// The fifth win of a run offers the rating once; a rating given, high or low, ends the offers
// for good.
TEST_F(RatingAfterWinsTest, OfferedFromTheFifthWinOncePerRunAndNeverAfterARating) {
    EXPECT_EQ(OfferedOnWin(8), 5);
    EXPECT_EQ(OfferedOnWin(8), 5) << "a new run offers it again";
    for (int stars : {4, 2}) {
        SCOPED_TRACE(std::to_string(stars) + " stars");
        // Removes what the previous rating left, so that the rating of 2 has to stop the offers by
        // itself. The dialog used next is the one in the level loaded last.
        PlayerPrefs::DeleteKey("player-gp-vote");
        FindObjectOfType<VoteDialog>()->HandleStarClick(stars);
        PlayerPrefs::Reload();
        EXPECT_EQ(OfferedOnWin(8), 0);
    }
}

}  // namespace
