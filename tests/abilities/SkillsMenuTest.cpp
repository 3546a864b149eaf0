#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "abilities/SkillsMenu.h"
#include "game/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/EngineTest.h"

namespace {

using S = SkillIndicatorState;

class SkillsMenuTest : public EngineTest {
protected:
    // Rows of five levels, level 0 in use by design, priced 100 a level.
    void SetUp() override {
        EngineTest::SetUp();
        menu = GameObject::Create("Skills")->AddComponent<SkillsMenu>();
        for (auto* row :
             {&menu->jumpForceSkills, &menu->rotateForceSkills, &menu->bloodAmountSkills})
            for (int i = 0; i < 5; ++i)
                row->push_back({i, i == 0 ? S::used : S::locked, 100, 1.0f + 0.1f * i});
    }
    static std::vector<S> States(const std::vector<SkillPeace>& row) {
        std::vector<S> states;
        for (const SkillPeace& level : row) states.push_back(level.state);
        return states;
    }
    SkillsMenu* menu = nullptr;
};

TEST_F(SkillsMenuTest, MinusSwitchesTheTopUsedLevelOffButNeverLevelZero) {
    for (int i = 1; i <= 3; ++i) menu->jumpForceSkills[i].state = S::used;
    menu->RollForceSkill(-1);
    EXPECT_EQ(States(menu->jumpForceSkills),
              (std::vector<S>{S::used, S::used, S::used, S::unlocked, S::locked}));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("jump_force_level"), 1.2f);

    LogCapture log;
    menu->RollRotateSkill(-1);
    EXPECT_EQ(log.Count("CAN'T PERFORM ACTION"), 1);
    EXPECT_EQ(menu->rotateForceSkills[0].state, S::used);
}

TEST_F(SkillsMenuTest, PlusBuysWithMoneyReusesForFreeAndIsQuietWhenShort) {
    GameData::instance()->setMoney(150);
    menu->RollForceSkill(1);
    EXPECT_EQ(menu->jumpForceSkills[1].state, S::used);
    EXPECT_EQ(GameData::instance()->money(), 50);
    menu->RollForceSkill(-1);
    menu->RollForceSkill(1);
    EXPECT_EQ(GameData::instance()->money(), 50) << "a bought level comes back for free";
    LogCapture log;
    menu->RollForceSkill(1);  // 50 coins do not buy level 2
    EXPECT_EQ(menu->jumpForceSkills[2].state, S::locked);
    EXPECT_TRUE(log.lines().empty());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("jump_force_skills_1"), 2);
}

TEST_F(SkillsMenuTest, NewBloodLevelsComeOnlyFromTheRewardCallback) {
    GameData::instance()->setMoney(1000);
    menu->RollBloodSkill(1);
    RunFor(0.2);
    EXPECT_EQ(menu->bloodAmountSkills[1].state, S::locked);
    EXPECT_EQ(GameData::instance()->money(), 1000);
    menu->RollBloodSkillCallback(true);
    RunFor(0.3);
    EXPECT_EQ(menu->bloodAmountSkills[1].state, S::locked) << "not before half a second";
    RunFor(0.3);
    EXPECT_EQ(menu->bloodAmountSkills[1].state, S::used);
    EXPECT_EQ(GameData::instance()->money(), 1000);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("bloodAmount"), 1.1f);
}

}  // namespace
