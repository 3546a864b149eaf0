/*
 * Passes a row's clicks to the abilities screen by ability name, and shows the price text and
 * level pips it is given.
 */
#include "abilities/AbilityIndicator.h"

#include "abilities/AbilitiesCanvas.h"
#include "abilities/SkillIndicatorState.h"
#include "platform/core/GameObject.h"

void AbilityIndicator::HandleClick(int direction) {
    if (!abilitiesCanvas) return;
    abilitiesCanvas->ClickProperty(abilitiesCanvas->GetAbilityProperty(propertyName), direction);
}

void AbilityIndicator::SetPrice(const std::string& text) {
    if (priceText) priceText->setText(text);
}

// Unlocked and locked levels both hide their pip: {2, 1, 0} lights only the first, and pips beyond
// the list go dark.
void AbilityIndicator::ShowProgress(const std::vector<int>& values) {
    for (std::size_t i = 0; i < indicators.size(); ++i) {
        if (!indicators[i]) continue;
        const bool used =
            i < values.size() && values[i] == static_cast<int>(SkillIndicatorState::used);
        indicators[i]->gameObject()->SetActive(used);
    }
}
