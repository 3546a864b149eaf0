#pragma once

#include <string>
#include <vector>

#include "abilities/SkillIndicator.h"
#include "abilities/SkillPeace.h"
#include "game/ICloseEventHandler.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIText.h"

// The older upgrade menu: jump force, rotate force and blood amount rows with designer
// prices and values. Level 0 of each row keeps its designer state.
class SkillsMenu : public Component, public ICloseEventHandler {
public:
    static constexpr const char* cannotPerformText = "CAN'T PERFORM ACTION";

    std::vector<SkillPeace> jumpForceSkills;
    std::vector<SkillPeace> rotateForceSkills;
    std::vector<SkillPeace> bloodAmountSkills;
    Ref<SkillIndicator> jumpForceSkillIndicator;
    Ref<SkillIndicator> rotateForceSkillIndicator;
    Ref<SkillIndicator> bloodAmountSkillIndicator;
    Ref<UIText> moneyText;
    std::vector<Ref<UIGraphic>> fadeExceptions;
    int jumpForceCurrentUpgrade = 0;
    int rotateForceCurrentUpgrade = 0;
    int bloodAmountCurrentUpgrade = 0;
    int jumpForceMaxUpgrade = 8;
    int rotateForceMaxUpgrade = 8;
    int bloodAmountMaxUpgrade = 5;

    template <class V>
    void Fields(V& v) {
        v("jumpForceSkills", jumpForceSkills);
        v("rotateForceSkills", rotateForceSkills);
        v("bloodAmountSkills", bloodAmountSkills);
        v("jumpForceSkillIndicator", jumpForceSkillIndicator);
        v("rotateForceSkillIndicator", rotateForceSkillIndicator);
        v("bloodAmountSkillIndicator", bloodAmountSkillIndicator);
        v("moneyText", moneyText);
        v("fadeExceptions", fadeExceptions);
    }

    void OnEnable() override;
    void FadeAlpha(bool inOrOut);
    void Close() { FadeAlpha(false); }
    void CloseEvent() override { Close(); }

    void RollForceSkill(int direction);
    void RollRotateSkill(int direction);
    void RollBloodSkill(int direction);
    void RollBloodSkillCodeNoAds(int direction);
    void RollBloodSkillCallback(bool success);

    static int GetLastUsedSkillPeace(const std::vector<SkillPeace>& levels);
    static int GetLastUnlockedSkillPeace(const std::vector<SkillPeace>& levels);
    static int GetLastUnlockedOrUsedSkillPeace(const std::vector<SkillPeace>& levels);

    void LoadData();
    void SaveData();
    void UpdateIndicators();

private:
    // Minus switches the highest used level above level 0 off; false when there is none.
    static bool SwitchOff(std::vector<SkillPeace>& levels);
    // Plus re-uses a bought level for free; false when the next level would have to be bought.
    static bool ReuseNext(std::vector<SkillPeace>& levels);
    void RollSkill(std::vector<SkillPeace>& levels, int direction);
    void Finish();
    Routine BloodPurchaseRoutine();
    Routine BloodCallbackRoutine(bool success);
};
