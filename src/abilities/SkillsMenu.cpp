/*
 * Runs three rows of upgrade levels, stepping each one up or down and keeping its states in
 * PlayerPrefs. Enabling the menu loads the states and then draws them. A roll changes the levels
 * in memory and ends in Finish, which saves and redraws. Jump and rotate levels are paid for with
 * GameData's money, while the blood row takes a new level through a callback that reports success.
 */
#include "abilities/SkillsMenu.h"

#include "game/GameData.h"
#include "game/UIFader.h"
#include "platform/log/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

// Refers to the menu's own vector, so loading through a Row writes straight into the live levels.
struct Row {
    std::vector<SkillPeace>& levels;
    const char* stateKey;
    const char* valueKey;
};

// Returns 0 both for a match at level 0 and for no match at all, an empty row included, so callers
// must check for an empty row before indexing. With used, unlocked, locked, the last used is 0 and
// the last unlocked or used is 1.
int Highest(const std::vector<SkillPeace>& levels, bool (*match)(SkillIndicatorState)) {
    for (int i = static_cast<int>(levels.size()) - 1; i >= 0; --i)
        if (match(levels[i].state)) return i;
    return 0;
}

}  // namespace

void SkillsMenu::OnEnable() {
    LoadData();
    UpdateIndicators();
}

void SkillsMenu::FadeAlpha(bool inOrOut) {
    UIFader::instance()->Fade(FadeSettings::Screen(
        gameObject(), inOrOut, UIFader::StandardFadeTime(inOrOut), fadeExceptions));
}

int SkillsMenu::GetLastUsedSkillPeace(const std::vector<SkillPeace>& levels) {
    return Highest(levels, [](SkillIndicatorState s) { return s == SkillIndicatorState::used; });
}

int SkillsMenu::GetLastUnlockedSkillPeace(const std::vector<SkillPeace>& levels) {
    return Highest(levels,
                   [](SkillIndicatorState s) { return s == SkillIndicatorState::unlocked; });
}

int SkillsMenu::GetLastUnlockedOrUsedSkillPeace(const std::vector<SkillPeace>& levels) {
    return Highest(levels, [](SkillIndicatorState s) { return s != SkillIndicatorState::locked; });
}

void SkillsMenu::LoadData() {
    const Row rows[] = {{jumpForceSkills, "jump_force_skills_", nullptr},
                        {rotateForceSkills, "rotate_force_skills_", nullptr},
                        {bloodAmountSkills, "blood_amount_skills_", nullptr}};
    for (const Row& row : rows)
        for (std::size_t i = 1; i < row.levels.size(); ++i) {
            // A key never saved reads as 0, locked; a number outside 0 to 2 is also taken as
            // locked before the cast.
            const int stored = PlayerPrefs::GetInt(row.stateKey + std::to_string(i), 0);
            row.levels[i].state = stored >= 0 && stored <= 2
                                      ? static_cast<SkillIndicatorState>(stored)
                                      : SkillIndicatorState::locked;
        }
}

void SkillsMenu::SaveData() {
    const Row rows[] = {{jumpForceSkills, "jump_force_skills_", "jump_force_level"},
                        {rotateForceSkills, "rotate_force_skills_", "rotate_force_level"},
                        {bloodAmountSkills, "blood_amount_skills_", "bloodAmount"}};
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < row.levels.size(); ++i)
            PlayerPrefs::SetInt(row.stateKey + std::to_string(i),
                                static_cast<int>(row.levels[i].state));
        // An empty row would still give index 0, so it must be skipped here. With no level in use,
        // the value of level 0 is saved.
        if (!row.levels.empty())
            PlayerPrefs::SetFloat(row.valueKey,
                                  row.levels[GetLastUsedSkillPeace(row.levels)].value);
    }
    PlayerPrefs::Save();
}

void SkillsMenu::UpdateIndicators() {
    if (moneyText) moneyText->setText(std::to_string(GameData::instance()->money()));
    const std::pair<std::vector<SkillPeace>*, SkillIndicator*> rows[] = {
        {&jumpForceSkills, jumpForceSkillIndicator.get()},
        {&rotateForceSkills, rotateForceSkillIndicator.get()},
        {&bloodAmountSkills, bloodAmountSkillIndicator.get()}};
    for (const auto& [levels, indicator] : rows) {
        if (!indicator) continue;
        SkillShowInfo info;
        for (const SkillPeace& level : *levels) info.skills.push_back(level.state);
        indicator->ShowSkill(info);
        if (levels->empty()) continue;
        // Bought levels count even when switched off, so the price is for the next level to buy.
        // In a row of three, bought 1 shows the price of level 2, and bought 2 shows MAX.
        const int bought = GetLastUnlockedOrUsedSkillPeace(*levels);
        const int top = static_cast<int>(levels->size()) - 1;
        indicator->SetNextPrice(bought >= top ? "MAX"
                                              : std::to_string((*levels)[bought + 1].price));
    }
}

bool SkillsMenu::SwitchOff(std::vector<SkillPeace>& levels) {
    const int used = GetLastUsedSkillPeace(levels);
    // Level 0 is never switched off, and the 0 that stands for "none used" ends here too.
    if (used < 1) return false;
    levels[used].state = SkillIndicatorState::unlocked;
    return true;
}

bool SkillsMenu::ReuseNext(std::vector<SkillPeace>& levels) {
    const int used = GetLastUsedSkillPeace(levels);
    if (used >= static_cast<int>(levels.size()) - 1) return true;  // nothing above the top
    // Equal indexes mean that the level above the highest used one is still locked. With used 0
    // and bought 2, two plus clicks bring back levels 1 and 2 for free.
    if (used >= GetLastUnlockedOrUsedSkillPeace(levels)) return false;
    levels[used + 1].state = SkillIndicatorState::used;
    return true;
}

void SkillsMenu::RollSkill(std::vector<SkillPeace>& levels, int direction) {
    if (direction == -1 && !levels.empty() && !SwitchOff(levels)) Log::Info(cannotPerformText);
    if (direction == 1 && !levels.empty() && !ReuseNext(levels)) {
        // ReuseNext returned false, so the highest used level is below the top and this index
        // stays in range.
        SkillPeace& next = levels[GetLastUsedSkillPeace(levels) + 1];
        GameData* data = GameData::instance();
        const int money = data->money();
        // Money equal to the price is enough and leaves 0. With less, nothing changes.
        if (money >= next.price)
            GameData::ChangeTogether([&] {
                // Must come before SaveData, which writes the states and the value in use from
                // memory.
                next.state = SkillIndicatorState::used;
                data->setMoney(money - next.price);
                SaveData();
            });
    }
    Finish();
}

void SkillsMenu::RollForceSkill(int direction) {
    RollSkill(jumpForceSkills, direction);
}

void SkillsMenu::RollRotateSkill(int direction) {
    RollSkill(rotateForceSkills, direction);
}

void SkillsMenu::RollBloodSkill(int direction) {
    if (direction == -1 && !bloodAmountSkills.empty()) SwitchOff(bloodAmountSkills);
    // A new blood level is only ever granted through the rewarded callback.
    if (direction == 1 && !bloodAmountSkills.empty() && !ReuseNext(bloodAmountSkills))
        StartRoutine(BloodPurchaseRoutine());
    Finish();
}

void SkillsMenu::RollBloodSkillCodeNoAds(int direction) {
    // Starts from the saved states, dropping any difference held in memory.
    LoadData();
    if (direction == -1 && !bloodAmountSkills.empty()) SwitchOff(bloodAmountSkills);
    if (direction == 1 && !bloodAmountSkills.empty()) {
        // Takes the next level whether it is locked or only switched off, with no price check.
        const int used = GetLastUsedSkillPeace(bloodAmountSkills);
        if (used < static_cast<int>(bloodAmountSkills.size()) - 1)
            bloodAmountSkills[used + 1].state = SkillIndicatorState::used;
    }
    Finish();
}

void SkillsMenu::RollBloodSkillCallback(bool success) {
    StartRoutine(BloodCallbackRoutine(success));
}

void SkillsMenu::Finish() {
    SaveData();
    UpdateIndicators();
}

Routine SkillsMenu::BloodPurchaseRoutine() {
    co_await WaitSeconds(0.05f);
}

Routine SkillsMenu::BloodCallbackRoutine(bool success) {
    co_await WaitSeconds(0.5f);
    // On failure the levels stay as they were and nothing is saved.
    if (success) RollBloodSkillCodeNoAds(1);
}
