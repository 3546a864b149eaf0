#pragma once

#include <map>
#include <string>
#include <vector>

#include "abilities/AbilityProperty.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIText.h"
#include "player/IPlayerAbilities.h"
#include "ui/IAbilitiesScreen.h"

// The abilities screen: health, jump force, protection and rotation speed, each a row of
// levels bought one after another. The highest level in use gives a multiplier from 1 to
// 1.25, saved under the ability's name + "_value", which the figure reads at the start of
// its motion. A bought level can be switched off and on again for free.
class AbilitiesCanvas : public Component, public IPlayerAbilities, public IAbilitiesScreen {
public:
    static constexpr float minValue = 1.0f;
    static constexpr float maxValue = 1.25f;
    static constexpr const char* valueKeySuffix = "_value";
    static constexpr const char* noMoneyText = "Don't have enough money!";

    std::vector<AbilityProperty> props;
    Ref<UIText> moneyText;
    std::vector<Ref<UIGraphic>> fadeExceptions;

    template <class V>
    void Fields(V& v) {
        v("props", props);
        v("moneyText", moneyText);
        v("fadeExceptions", fadeExceptions);
    }

    void OnEnable() override;

    void FadeAlpha(bool inOrOut) override { FadeAlpha(inOrOut, nullptr); }
    // The screen's close button: the hub closes the screen.
    void Close();
    void FadeAlpha(bool inOrOut, GameObject* targetRoot);
    void ClickProperty(AbilityProperty* prop, int dir);
    // IPlayerAbilities: every ability's saved multiplier, kept within [1, 1.25].
    std::map<std::string, float> GetUsedValues() override;
    AbilityProperty* GetAbilityProperty(const std::string& name);
    static int GetUsed(const std::vector<int>& progress);
    static int GetUnlocked(const std::vector<int>& progress);
    static int GetUsedOrUnlocked(const std::vector<int>& progress);
    void LoadData();
    void SaveData();
    void UpdatePropertyDrawers();

    // The multiplier of level j of n: 1 for the first, 1.25 for the last, evenly between.
    static float LevelValue(int j, int n);
    // A saved multiplier made safe to divide by: within [1, 1.25], 1 for anything not a number.
    static float SafeValue(float stored);
};
