/*
 * Checks the coin panel's reward arithmetic, the digits it draws, and the order of payment and
 * display. GetCoinsValue pays into GameData at once, while the slots then roll for several seconds
 * and end on the digits already paid. The tests compare the money before and after the call and
 * use counting listeners to tell when the panel announces the total and the end of the roll.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelTest.h"
#include "game/GameData.h"
#include "level/RandomCoins.h"
#include "platform/math/Random.h"
#include "platform/ui/UIText.h"

namespace {

// Two different colours let a test tell a slot that is still rolling from one that has settled.
const Color kRolling = Color::FromHex(0x9AA3AE);
const Color kSettled = Color::FromHex(0xF2C14E);

class RandomCoinsTest : public LevelTest {
protected:
    RandomCoins* Panel(int slots) {
        GameObject* go = GameObject::Create("CoinsPanel");
        auto* panel = go->AddComponent<RandomCoins>();
        for (int i = 0; i < slots; ++i)
            panel->randomSlots.emplace_back(
                GameObject::Create("Slot" + std::to_string(i))->AddComponent<UIText>());
        panel->totalRewardText = GameObject::Create("Total")->AddComponent<UIText>();
        panel->notSetColor = kRolling;
        panel->setColor = kSettled;
        return panel;
    }
};

// The digits are read as a three-digit number and doubled: {5,0,7} gives 507 × 2 = 1014. A fourth
// digit is ignored, so {1,2,3,4} gives 123 × 2 = 246, and an empty list gives 0.
TEST_F(RandomCoinsTest, RewardIsTwiceTheDigitsInTheFirstThreePlaces) {
    struct Case {
        std::vector<int> digits;
        int reward;
    };
    const Case cases[] = {
        {{1, 0, 0}, 200}, {{9, 9, 9}, 1998}, {{5, 0, 7}, 1014}, {{1, 2, 3, 4}, 246}, {{}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(RandomCoins::RewardOf(c.digits), c.reward);
}

// The bounds follow from a first digit of at least 1: 100 × 2 = 200 is the least and 999 × 2 =
// 1998 the most.
TEST_F(RandomCoinsTest, ThreeSlotsPayAnEvenAmountFrom200To1998) {
    std::set<int> firstDigits;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        // Seeding each round makes the 400 draws repeatable, so the set of first digits does not
        // change between runs.
        Random::InitState(seed);
        const std::vector<int> digits = RandomCoins::DrawDigits(3);
        ASSERT_EQ(digits.size(), 3u);
        firstDigits.insert(digits[0]);
        for (int d : digits) ASSERT_TRUE(d >= 0 && d <= 9);
        const int reward = RandomCoins::RewardOf(digits);
        ASSERT_GE(reward, 200);
        ASSERT_LE(reward, 1998);
        ASSERT_EQ(reward % 2, 0);
    }
    EXPECT_EQ(firstDigits, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9})) << "never 0, every other";
}

TEST_F(RandomCoinsTest, TheCoinsArePaidBeforeTheRollSoLeavingEarlyLosesNothing) {
    RandomCoins* panel = Panel(3);
    int moneyRefreshes = 0;
    panel->onMoneyChanged.AddListener(Callback<>::From([&] { ++moneyRefreshes; }));
    // The balance is kept outside the panel, so the payment is measured as a difference and not as
    // an absolute amount.
    const int before = GameData::instance()->money();
    panel->GetCoinsValue();
    const int paid = GameData::instance()->money() - before;
    EXPECT_GE(paid, 200);
    EXPECT_LE(paid, 1998);
    EXPECT_EQ(moneyRefreshes, 0) << "the counter waits for the roll's total";
    DestroyImmediate(panel->gameObject());  // the panel closes at once
    // 300 frames are 5 s, longer than the 4.34 s roll, so a second payment or a refund at its end
    // would show up here.
    Step(300);
    EXPECT_EQ(GameData::instance()->money() - before, paid) << "nothing more, nothing less";
}

TEST_F(RandomCoinsTest, TheRollSettlesEachSlotOnTheDigitsPaidThenFades) {
    RandomCoins* panel = Panel(3);
    int fades = 0;
    int moneyRefreshes = 0;
    panel->onRollFinished.AddListener(Callback<>::From([&] { ++fades; }));
    panel->onMoneyChanged.AddListener(Callback<>::From([&] { ++moneyRefreshes; }));
    const int before = GameData::instance()->money();
    panel->GetCoinsValue();
    const int paid = GameData::instance()->money() - before;
    // Right after the call the money is paid, but the total is still blank so that the display
    // does not give it away.
    EXPECT_EQ(panel->totalRewardText->text(), "");
    EXPECT_EQ(panel->randomSlots[0]->color(), kRolling);
    // 0.5 s, then 80 rolls of 0.016 s per slot: at 60 frames a second, a frame per roll.
    Step(30 + 3 * 80 + 10);
    std::string digits;
    for (const Ref<UIText>& slot : panel->randomSlots) {
        digits += slot->text();
        EXPECT_EQ(slot->color(), kSettled);
    }
    // The slot texts joined in order form the number behind the reward, for example "507" for
    // 1014, which ties what is shown to what was paid.
    EXPECT_EQ(std::stoi(digits) * 2, paid);
    EXPECT_EQ(panel->totalRewardText->text(), "+" + std::to_string(paid));
    EXPECT_EQ(moneyRefreshes, 1) << "the counter moves with the total";
    EXPECT_EQ(fades, 0);
    // Another 108 frames are 1.8 s; the end of the roll is announced within this pause and not
    // together with the total.
    Step(static_cast<int>(1.8 * 60));
    EXPECT_EQ(fades, 1);
}

}  // namespace
