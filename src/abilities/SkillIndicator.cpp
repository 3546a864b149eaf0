/*
 * Draws one row of the skills menu from the states and price text handed to it, keeping no state
 * of its own.
 */
#include "abilities/SkillIndicator.h"

void SkillIndicator::SetNextPrice(const std::string& text) {
    if (nextPrice) nextPrice->setText(text);
}

void SkillIndicator::ShowSkill(const SkillShowInfo& info) {
    for (std::size_t i = 0; i < skillIndicators.size(); ++i) {
        if (!skillIndicators[i]) continue;
        // Images beyond the last level count as locked, so a longer row stays defined.
        const SkillIndicatorState state =
            i < info.skills.size() ? info.skills[i] : SkillIndicatorState::locked;
        skillIndicators[i]->setColor(state == SkillIndicatorState::used       ? usedSkillColor
                                     : state == SkillIndicatorState::unlocked ? unlockedSkillColor
                                                                              : lockedSkillColor);
    }
}
