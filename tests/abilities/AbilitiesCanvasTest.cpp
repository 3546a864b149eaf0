#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AbilitiesFixture.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"

namespace {

TEST(AbilityLevels, MultipliersSpreadFromOneToOneAndAQuarter) {
    struct Case {
        int levels;
        std::vector<float> values;
    };
    const Case cases[] = {
        {5, {1.0f, 1.0625f, 1.125f, 1.1875f, 1.25f}},
        {2, {1.0f, 1.25f}},
        {1, {1.0f}},  // no step to spread over: the plain figure, not a division by zero
    };
    for (const Case& c : cases)
        for (int j = 0; j < c.levels; ++j)
            EXPECT_FLOAT_EQ(AbilitiesCanvas::LevelValue(j, c.levels), c.values[j])
                << j << " of " << c.levels;
}

TEST(AbilityLevels, SavedValuesAreKeptWithinTheLevelsRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<std::pair<float, float>> cases = {
        {1.0f, 1.0f}, {1.125f, 1.125f}, {1.25f, 1.25f}, {0.0f, 1.0f}, {-3.0f, 1.0f},
        {0.5f, 1.0f}, {7.0f, 1.25f},    {nan, 1.0f},    {inf, 1.0f},  {-inf, 1.0f}};
    for (auto [stored, safe] : cases) EXPECT_EQ(AbilitiesCanvas::SafeValue(stored), safe) << stored;
}

TEST_F(AbilitiesTest, FreshStoreShowsLevelZeroPricesAndPlainValues) {
    MakeLevel(1000);
    Open();
    ASSERT_EQ(canvas->props.size(), 4u);
    for (const char* name : {"health", "jump_force", "protection", "rotation_speed"}) {
        const AbilityProperty& prop = Prop(name);
        ASSERT_EQ(prop.levels(), 5) << name;
        EXPECT_EQ(Price(name), std::to_string(prop.prices[0])) << name;
        EXPECT_EQ(Lit(name), 0) << name;
        EXPECT_EQ(Row(name)->indicators.size(), 5u) << name;
    }
    const auto values = canvas->GetUsedValues();
    ASSERT_EQ(values.size(), 4u);
    for (const auto& [name, value] : values) EXPECT_EQ(value, 1.0f) << name;
    EXPECT_EQ(canvas->moneyText->text(), "1000");
}

TEST_F(AbilitiesTest, PlusBuysUpwardsMinusSwitchesOffPlusSwitchesBackForFree) {
    MakeLevel(10000);
    Open();
    const std::vector<int>& prices = Prop("jump_force").prices;
    for (int i = 0; i < 3; ++i) Plus("jump_force");
    const int spent = prices[0] + prices[1] + prices[2];
    EXPECT_EQ(Money(), 10000 - spent);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("jump_force_value"), 1.125f);
    EXPECT_EQ(Lit("jump_force"), 3);
    EXPECT_EQ(Price("jump_force"), std::to_string(prices[3]));

    Minus("jump_force");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("jump_force_value"), 1.0625f);
    EXPECT_EQ(PlayerPrefs::GetInt("jump_force2"), 1) << "switched off, still bought";
    EXPECT_EQ(Lit("jump_force"), 2);
    EXPECT_EQ(Price("jump_force"), std::to_string(prices[3])) << "the next level to buy";

    Plus("jump_force");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("jump_force_value"), 1.125f);
    EXPECT_EQ(Money(), 10000 - spent) << "back on for free";

    for (int i = 0; i < 3; ++i) Minus("jump_force");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("jump_force_value"), 1.0f) << "nothing in use";
    Minus("jump_force");  // nothing left to switch off
    EXPECT_EQ(PlayerPrefs::GetInt("jump_force0"), 1);

    // What the figure reads, as a new screen in the next level would.
    PlayerPrefs::Reload();
    canvas->LoadData();
    EXPECT_EQ(canvas->GetUsedValues().at("jump_force"), 1.0f);
    EXPECT_EQ(canvas->GetUsedValues().at("health"), 1.0f) << "other abilities untouched";
}

TEST_F(AbilitiesTest, EveryLevelBoughtShowsMaxAndPlusDoesNothing) {
    MakeLevel(100000);
    Open();
    for (int i = 0; i < 5; ++i) Plus("protection");
    EXPECT_EQ(Price("protection"), "MAX");
    EXPECT_FLOAT_EQ(canvas->GetUsedValues().at("protection"), 1.25f);
    const int money = Money();
    Plus("protection");
    EXPECT_EQ(Money(), money);
    EXPECT_EQ(Lit("protection"), 5);
}

TEST_F(AbilitiesTest, TooLittleMoneyShowsTheNoticeAndChangesNothing) {
    MakeLevel(100);
    Open();
    Plus("health");
    RunFor(0.4);
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(DialogWindow::instance()->dialogText->text(), "Don't have enough money!");
    EXPECT_EQ(DialogWindow::instance()->singleButtonGroup.buttons[0].buttonText->text(), "OK");
    EXPECT_EQ(Money(), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("health0"), 0);
    EXPECT_EQ(Lit("health"), 0);
}

TEST_F(AbilitiesTest, ScreenOpensOnlyBeforeTheStartOfARun) {
    MakeLevel(1000);
    GameControllerBase::instance()->SetGameState(GameState::gameplay);
    hub->ActivateAbilitiesCanvas(true);
    RunFor(0.4);
    EXPECT_FALSE(canvas->gameObject()->activeSelf());
    GameControllerBase::instance()->SetGameState(GameState::before_start);
    Open();
    EXPECT_TRUE(canvas->gameObject()->activeSelf());
    canvas->Close();
    RunFor(0.4);
    EXPECT_FALSE(canvas->gameObject()->activeSelf());
}

TEST_F(AbilitiesTest, StoredValuesOutsideTheRangeReachTheFigureClamped) {
    PlayerPrefs::SetFloat("protection_value", 0.0f);  // the figure divides damage by it
    PlayerPrefs::SetFloat("health_value", 40.0f);
    PlayerPrefs::SetInt("jump_force0", 7);  // no such level state
    MakeLevel(0);
    LogCapture log;
    const auto values = canvas->GetUsedValues();
    EXPECT_EQ(values.at("protection"), 1.0f);
    EXPECT_EQ(values.at("health"), 1.25f);
    EXPECT_TRUE(log.Contains("\"protection_value\""));
    canvas->LoadData();
    EXPECT_EQ(Prop("jump_force").progress[0], 0) << "an unknown state counts as not bought";
}

// A purchase is one save: a failed write (a kill) leaves the coins and the level together.
TEST_F(AbilitiesTest, APurchaseCutShortLeavesCoinsAndLevelTogether) {
    for (int writesAllowed : {0, 1}) {
        SCOPED_TRACE(writesAllowed);
        NextCase();
        MakeLevel(1000);
        Open();
        PlayerPrefs::Save();
        int writes = 0;
        AtomicFile::SetFault([&](AtomicFile::Step step, const std::filesystem::path& path) {
            if (step != AtomicFile::Step::rename || path.filename() != "prefs.json") return 0;
            return ++writes > writesAllowed ? EIO : 0;
        });
        Plus("health");
        AtomicFile::SetFault(nullptr);
        PlayerPrefs::Reload();
        const bool paid = PlayerPrefs::GetInt("money") == 1000 - Prop("health").prices[0];
        EXPECT_EQ(paid, PlayerPrefs::GetInt("health0") == 2);
        EXPECT_TRUE(paid || PlayerPrefs::GetInt("money") == 1000);
        EXPECT_EQ(paid, writesAllowed > 0) << "one write carries the whole purchase";
    }
}

}  // namespace
