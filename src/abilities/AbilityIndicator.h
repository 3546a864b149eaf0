#pragma once

#include <string>
#include <vector>

#include "abilities/AbilityPropertyDrawer.h"
#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

class AbilitiesCanvas;

// One ability's row on the abilities screen: a pip per level (lit while the level is in use),
// the next price, and the minus and plus controls.
class AbilityIndicator : public AbilityPropertyDrawer {
public:
    Ref<AbilitiesCanvas> abilitiesCanvas;
    std::string propertyName;
    Ref<UIText> priceText;
    std::vector<Ref<UIImage>> indicators;
    Color lockedColor = Color::FromHex(0x3A4150);
    Color unlockedColor = Color::FromHex(0x8A8F99);
    Color usedColor = Color::FromHex(0xFF8C42);

    template <class V>
    void Fields(V& v) {
        v("abilitiesCanvas", abilitiesCanvas);
        v("propertyName", propertyName);
        v("priceText", priceText);
        v("indicators", indicators);
        v("lockedColor", lockedColor);
        v("unlockedColor", unlockedColor);
        v("usedColor", usedColor);
    }

    // -1 from the minus control, +1 from the plus control.
    void HandleClick(int direction);
    void SetPrice(const std::string& text) override;
    void ShowProgress(const std::vector<int>& values) override;
};
