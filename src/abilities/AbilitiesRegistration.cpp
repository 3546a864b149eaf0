/*
 * Adds the component types of two upgrade menus and their rows to the registry, each under a text
 * name, and pairs the methods listed here with names of their own. The display's types go in first
 * because these are built after them. Changing a string changes the name that a type or method is
 * found by.
 */
#include "abilities/AbilitiesRegistration.h"

#include "abilities/AbilitiesCanvas.h"
#include "abilities/AbilityIndicator.h"
#include "abilities/SkillIndicator.h"
#include "abilities/SkillsMenu.h"
#include "platform/scene/Register.h"
#include "ui/HudRegistration.h"

void RegisterAbilitiesComponents() {
    RegisterHudComponents();
    RegisterComponent<AbilitiesCanvas>("AbilitiesCanvas")
        .Method("LoadData", &AbilitiesCanvas::LoadData)
        .Method("SaveData", &AbilitiesCanvas::SaveData)
        .Method("UpdatePropertyDrawers", &AbilitiesCanvas::UpdatePropertyDrawers)
        .Method("Close", &AbilitiesCanvas::Close);
    RegisterComponent<AbilityIndicator>("AbilityIndicator")
        .Method("HandleClick", &AbilityIndicator::HandleClick);
    // Has no named methods: SkillsMenu calls this row directly through its own reference.
    RegisterComponent<SkillIndicator>("SkillIndicator");
    RegisterComponent<SkillsMenu>("SkillsMenu")
        .Method("RollForceSkill", &SkillsMenu::RollForceSkill)
        .Method("RollRotateSkill", &SkillsMenu::RollRotateSkill)
        .Method("RollBloodSkill", &SkillsMenu::RollBloodSkill)
        .Method("RollBloodSkillCodeNoAds", &SkillsMenu::RollBloodSkillCodeNoAds)
        .Method("RollBloodSkillCallback", &SkillsMenu::RollBloodSkillCallback)
        .Method("Close", &SkillsMenu::Close);
}
