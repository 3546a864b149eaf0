/*
 * Checks the money, stunt catalogue and level table of the game against a preference store that
 * starts without saved values. The tests go through GameData and SerializedGameData and then look
 * at PlayerPrefs directly, so they cover both the answer given and what was written.
 * PlayerPrefs::Reload stands in for a restart: a value that survives it had really been saved. The
 * catalogue entries are shared objects, so a test that changes one puts it back before it ends.
 */
#include <gtest/gtest.h>

#include "game/GameData.h"
#include "game/GameRegistration.h"
#include "game/SerializedGameData.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/EngineTest.h"

namespace {

class GameDataTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Runs after the base set-up and before a test body first asks for an instance of GameData
        // or SerializedGameData.
        RegisterGameComponents();
    }
};

TEST_F(GameDataTest, FreshInstallDefaults) {
    GameData* data = GameData::instance();
    EXPECT_EQ(data->money(), 1000);
    EXPECT_EQ(data->GetFormatedMoneyText(), "1000");
    for (const StuntInfo& stunt : GameData::GetStuntsInfo()) {
        EXPECT_EQ(PlayerPrefs::GetInt("purchase_" + stunt.technicalStuntName, 0), 0);
        EXPECT_EQ(stunt.purchaseState, StuntPurchaseState::none);
    }
    EXPECT_EQ(PlayerPrefs::GetInt(SerializedGameData::GetParkourFormat(1), 0),
              SerializedGameData::lockedLevel);
    // money() has already answered 1000 above, yet the key is absent, so the starting sum is a
    // default supplied on reading and not a stored value.
    EXPECT_FALSE(PlayerPrefs::HasKey("money")) << "reading does not write";
}

TEST_F(GameDataTest, MoneyIsSavedAtOnceAndAlwaysReadFromTheStore) {
    GameData* data = GameData::instance();
    data->setMoney(1234);
    PlayerPrefs::Reload();  // what a restart of the game would see
    EXPECT_EQ(PlayerPrefs::GetInt("money", 0), 1234);
    PlayerPrefs::SetInt("money", 50);  // another component writes the store
    EXPECT_EQ(data->money(), 50);
    // Checked after money(), so it sees the field as that call left it: 50 from the store, no
    // longer the 1234 set earlier.
    EXPECT_EQ(data->_money, 50);
    EXPECT_EQ(data->GetFormatedMoneyText(), "50");
}

TEST_F(GameDataTest, ChangesMadeTogetherAreSavedInOneWrite) {
    int writes = 0;
    // Counts finished saves by watching the rename step of prefs.json. Returning 0 lets each step
    // go ahead, which the reload further down relies on.
    AtomicFile::SetFault([&](AtomicFile::Step step, const std::filesystem::path& path) {
        if (step == AtomicFile::Step::rename && path.filename() == "prefs.json") ++writes;
        return 0;
    });
    GameData* data = GameData::instance();
    EXPECT_TRUE(GameData::ChangeTogether([&] {
        // Reads inside the batch see changes not yet written: 1000 - 300 gives 700, and the nested
        // batch takes 50 from that, leaving 650. Neither the end of the nested batch nor the
        // explicit Save() causes a write.
        data->setMoney(data->money() - 300);
        PlayerPrefs::SetInt("purchase_stunt_flip_0", 1);
        GameData::ChangeTogether([&] { data->setMoney(data->money() - 50); });
        PlayerPrefs::Save();
        EXPECT_EQ(writes, 0) << "nothing is written before the outermost change ends";
    }));
    EXPECT_EQ(writes, 1);
    PlayerPrefs::Reload();  // what a restart of the game would see
    EXPECT_EQ(data->money(), 650);
    EXPECT_EQ(PlayerPrefs::GetInt("purchase_stunt_flip_0"), 1);
    data->setMoney(10);  // outside a batch every saving setter writes at once
    EXPECT_EQ(writes, 2);
    // The hook holds a reference to the local counter, so it has to go before this function
    // returns.
    AtomicFile::SetFault(nullptr);
}

TEST_F(GameDataTest, StuntCatalogue) {
    auto& stunts = GameData::GetStuntsInfo();
    ASSERT_EQ(stunts.size(), 19u);
    EXPECT_EQ(stunts.front().technicalStuntName, "stunt_flip_0");
    EXPECT_EQ(stunts.front().price, 300);
    EXPECT_EQ(stunts[14].userStuntName, "Stunned");
    EXPECT_EQ(stunts[14].price, 120000);
    EXPECT_EQ(stunts.back().technicalStuntName, "");
    EXPECT_EQ(stunts.back().price, 0);
    StuntInfo* star = GameData::GetStunt("stunt_star_0");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->price, 9000);
    star->purchaseState = StuntPurchaseState::purchased;
    EXPECT_EQ(GameData::GetStuntsInfo()[2].purchaseState, StuntPurchaseState::purchased)
        << "callers share the catalogue entries";
    // Undoes the change for later readers of the shared entry; FreshInstallDefaults expects none
    // on each stunt.
    star->purchaseState = StuntPurchaseState::none;
    EXPECT_EQ(GameData::GetStunt("stunt_moonwalk_0"), nullptr);
    EXPECT_EQ(GameData::GetStunt("")->userStuntName, "") << "the empty entry is found by its name";
}

TEST_F(GameDataTest, LevelTableHoldsEveryLevelWithRisingRewards) {
    SerializedGameData* table = SerializedGameData::instance();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(SerializedGameData::instance(), table);
    EXPECT_EQ(table->gameObject()->sceneHandle(), -1);
    struct Mode {
        int type;
        int count;
    };
    for (Mode mode : {Mode{SerializedGameData::parkourLevelType, 20},
                      Mode{SerializedGameData::killerLevelType, 30}}) {
        SCOPED_TRACE(mode.type);
        // Starts again for each mode, so rewards must rise within a mode but need not continue
        // from the other one. Starting at 0 also forces the reward of level 0 to be positive.
        int previous = 0;
        for (int id = 0; id < mode.count; ++id) {
            LevelData level = table->GetLevelData(mode.type, id);
            EXPECT_EQ(level.id, id);
            EXPECT_EQ(level.type, mode.type);
            EXPECT_GT(level.firstReward, previous);
            EXPECT_GT(level.susequentReward, 0);
            EXPECT_LT(level.susequentReward, level.firstReward);
            previous = level.firstReward;
        }
        // Identifiers run from 0 to count - 1, so count itself is the first one past the end and
        // yields a default LevelData instead of failing.
        EXPECT_EQ(table->GetLevelData(mode.type, mode.count), LevelData{});
    }
    EXPECT_EQ(table->GetLevelData(2, 0), LevelData{});
    EXPECT_EQ(table->GetLevelData(-1, 3), LevelData{});
}

TEST_F(GameDataTest, ShopPricesAreReachableInAFewDozenWins) {
    SerializedGameData* table = SerializedGameData::instance();
    // Starts from the 1000 a fresh install has, then adds the first-win rewards of 20 levels of
    // type 0 and 15 of type 1, which makes the 35 wins. Prices of 100000 and more, such as the
    // 120000 of entry 14, are left out of the sum to compare with.
    int total = 1000;
    for (int id = 0; id < 20; ++id) total += table->GetLevelData(0, id).firstReward;
    for (int id = 0; id < 15; ++id) total += table->GetLevelData(1, id).firstReward;
    int catalogue = 0;
    for (const StuntInfo& s : GameData::GetStuntsInfo())
        if (s.price < 100000) catalogue += s.price;
    EXPECT_GE(total, catalogue / 2) << "35 wins buy at least half of the everyday stunts";
    EXPECT_GE(total, 9000) << "the dearest everyday stunt";
}

TEST_F(GameDataTest, LevelKeys) {
    EXPECT_EQ(SerializedGameData::GetParkourFormat(0), "parkour_level_0");
    // The level table ends at 19 for this mode, so 20 shows that the key is built from the number
    // without a range check.
    EXPECT_EQ(SerializedGameData::GetParkourFormat(20), "parkour_level_20");
    EXPECT_EQ(SerializedGameData::GetKillerFormat(29), "killer_level_29");
}

}  // namespace
