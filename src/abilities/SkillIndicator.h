/*
 * Declares the row that SkillsMenu fills after each change: images, three tints and a price label,
 * all exposed through Fields.
 */
#pragma once

#include <string>
#include <vector>

#include "abilities/SkillShowInfo.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

// One row of the skills menu: an image per level, tinted by its state, and the next price.
class SkillIndicator : public Component {
public:
    // Image i stands for level i, so the order matters. An empty reference is skipped without
    // shifting the images after it.
    std::vector<Ref<UIImage>> skillIndicators;
    // Starting tints, which a Fields visitor can replace.
    Color lockedSkillColor = Color::FromHex(0x3A4150);
    Color unlockedSkillColor = Color::FromHex(0x8A8F99);
    Color usedSkillColor = Color::FromHex(0xFF8C42);
    Ref<UIText> nextPrice;

    template <class V>
    void Fields(V& v) {
        v("skillIndicators", skillIndicators);
        v("lockedSkillColor", lockedSkillColor);
        v("unlockedSkillColor", unlockedSkillColor);
        v("usedSkillColor", usedSkillColor);
        v("nextPrice", nextPrice);
    }

    virtual void SetNextPrice(const std::string& text);
    virtual void ShowSkill(const SkillShowInfo& info);
};
