#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "HudFixture.h"
#include "game/GameData.h"
#include "game/IRandomCoinsReward.h"
#include "level/RandomCoins.h"
#include "platform/ui/UIText.h"

namespace {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
concept HasFieldList = requires(T& t, int& v) {
    t.Fields(v);
};

// Walks a component's designer fields and lists every reference left empty, by its field
// path ("singleButtonGroup.buttons[0].buttonText").
class EmptyReferenceFinder {
public:
    explicit EmptyReferenceFinder(std::string prefix = "") : prefix_(std::move(prefix)) {}

    template <class T>
    void operator()(std::string_view name, T& field) {
        Visit(prefix_ + std::string(name), field);
    }

    std::vector<std::string> empty;

private:
    template <class T>
    void Visit(const std::string& path, T& field) {
        if constexpr (IsRef<T>::value) {
            if (!field) empty.push_back(path);
        } else if constexpr (requires {
                                 field.begin();
                                 typename T::value_type;
                             } &&
                             !std::is_same_v<T, std::string>) {
            int i = 0;
            for (auto& element : field) Visit(path + "[" + std::to_string(i++) + "]", element);
        } else if constexpr (requires(EmptyReferenceFinder & f) { field.Fields(f); }) {
            EmptyReferenceFinder inner(path + ".");
            field.Fields(inner);
            empty.insert(empty.end(), inner.empty.begin(), inner.empty.end());
        }
    }

    std::string prefix_;
};

template <class T>
std::vector<std::string> EmptyReferences(T& component, const std::set<std::string>& allowed) {
    EmptyReferenceFinder finder;
    component.Fields(finder);
    std::vector<std::string> left;
    for (const std::string& path : finder.empty)
        if (!allowed.count(path)) left.push_back(path);
    return left;
}

using HudPrefabTest = HudTest;

TEST_F(HudPrefabTest, EveryDesignerReferenceOfTheScreensResolves) {
    MakeLevel<ParkourGC>();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hub->gameResultCanvas, nullptr);
    DialogWindow* dialog = hudRoot->GetComponentInChildren<DialogWindow>(true);
    ASSERT_NE(dialog, nullptr);

    // The skin screen is not part of the HUD; it comes with the skins. The stunt shop, the
    // abilities and outfit screens are prefabs of their own that the hub adds and finds at run
    // time; their types are not registered in this test.
    EXPECT_EQ(EmptyReferences(*hub, {"skinCanvasManager", "stuntShopManager", "abilitiesCanvas",
                                     "outfitCanvasManager"}),
              std::vector<std::string>{});
    EXPECT_EQ(EmptyReferences(*hud, {"stuntsManager"}), std::vector<std::string>{});
    EXPECT_EQ(EmptyReferences(*hub->gameResultCanvas, {}), std::vector<std::string>{});
    EXPECT_EQ(EmptyReferences(*dialog, {}), std::vector<std::string>{});
    EXPECT_EQ(dialog->singleButtonGroup.buttons.size(), 1u);
    EXPECT_EQ(dialog->doubleButtonGroup.buttons.size(), 2u);
    EXPECT_EQ(hud->inGameStuntButtons.size(), 3u);
    EXPECT_EQ(DialogWindow::instance(), dialog) << "the hub hands the window over";
}

TEST_F(HudPrefabTest, StartsInTheBeforeStartPhase) {
    MakeLevel<ParkourGC>();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->beforeStartGroup->activeSelf());
    for (GameObject* hidden :
         {hud->afterStartGroup.get(), hud->jumpDirectionChooseGroup.get(),
          hud->playerWeaponGroup.get(), hud->ungrabButton.get(), hud->gameMenuRoot.get(),
          hud->notificationBarRoot.get(), hud->weaponLockedNotification->gameObject(),
          hub->gameResultCanvas->parkourWinGroup.get(),
          hub->gameResultCanvas->parkourLoseGroup.get()})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
    EXPECT_TRUE(hud->parkourInfoBarLayoutGroup->activeSelf());
    EXPECT_FALSE(hud->killerInfoBarLayoutGroup->activeSelf());
}

// The random-coins panel as the prefab wires it: hidden at first, the display's money text
// following the payment when the total shows, the settled digits adding up to what was paid, and the panel
// fading itself out once the total has shown.
TEST_F(HudPrefabTest, TheRandomCoinsPanelPaysIntoTheMoneyTextAndHidesWhenDone) {
    MakeLevel<ParkourGC>();
    ASSERT_NE(hud->randomCoinsRect, nullptr);
    GameObject* panel = hud->randomCoinsRect.get();
    EXPECT_FALSE(panel->activeSelf());
    auto* reward = panel->GetComponent<IRandomCoinsReward>();
    auto* coins = panel->GetComponent<RandomCoins>();
    ASSERT_NE(reward, nullptr) << "the display finds the roll through its interface";
    ASSERT_NE(coins, nullptr);
    ASSERT_EQ(EmptyReferences(*coins, {}), std::vector<std::string>{});
    ASSERT_EQ(coins->randomSlots.size(), 3u);
    EXPECT_NE(coins->coinRollSound, nullptr);
    EXPECT_NE(coins->coinWinSound, nullptr);
    EXPECT_NE(coins->notSetColor, coins->setColor);

    const int before = GameData::instance()->money();
    hud->FadeCoinsRandomAlpha(true);
    reward->GetCoinsValue();
    const int paid = GameData::instance()->money() - before;
    EXPECT_EQ(hud->moneyText->text(), std::to_string(before)) << "no spoiler before the roll";

    // Half a second, then 80 steps of at least a frame for each slot: every digit has settled.
    RunFor(0.5 + 3 * 80 / 60.0 + 0.3);
    ASSERT_TRUE(panel->activeInHierarchy());
    std::string rolled;
    for (const Ref<UIText>& slot : coins->randomSlots) {
        rolled += slot->text();
        EXPECT_EQ(slot->color(), coins->setColor);
    }
    ASSERT_EQ(rolled.size(), 3u) << rolled;
    EXPECT_EQ(2 * std::stoi(rolled), paid);
    EXPECT_EQ(coins->totalRewardText->text(), "+" + std::to_string(paid));
    EXPECT_EQ(hud->moneyText->text(), std::to_string(before + paid));

    RunFor(RandomCoins::showTotalTime);
    FinishFades();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(GameData::instance()->money(), before + paid) << "paid once";
}

}  // namespace
