/*
 * Registers the combat component types under string names, some with methods that can be found by
 * name. It registers the level components first, so a caller needs just this one call for both
 * groups.
 */
#include "combat/CombatRegistration.h"

#include "combat/EnemyShotgun.h"
#include "combat/EnemyWeapon.h"
#include "combat/PlayerWeapon.h"
#include "combat/PlayerWeaponSystem.h"
#include "combat/StickmanEnemy.h"
#include "combat/StickmanWeaponIK.h"
#include "combat/WorldHealthbar.h"
#include "level/LevelRegistration.h"
#include "platform/scene/Register.h"

void RegisterCombatComponents() {
    RegisterLevelComponents();
    RegisterComponent<PlayerWeapon>("PlayerWeapon");
    // The strings stand apart from the C++ identifiers: renaming a class or method leaves its
    // registered name as it was, and whatever looks it up by that name depends on the string.
    RegisterComponent<PlayerWeaponSystem>("PlayerWeaponSystem")
        .Method("ActivatePlayerWeapon1", &PlayerWeaponSystem::ActivatePlayerWeapon1)
        .Method("DeactivatePlayerWeapon", &PlayerWeaponSystem::DeactivatePlayerWeapon)
        .Method("ShowWeapon", &PlayerWeaponSystem::ShowWeapon)
        .Method("HideWeapon", &PlayerWeaponSystem::HideWeapon);
    RegisterComponent<EnemyWeapon>("EnemyWeapon")
        .Method("SaveWeaponSpawnSettings", &EnemyWeapon::SaveWeaponSpawnSettings);
    RegisterComponent<EnemyShotgun>("EnemyShotgun");
    RegisterComponent<StickmanWeaponIK>("StickmanWeaponIK");
    RegisterComponent<StickmanEnemy>("StickmanEnemy");
    RegisterComponent<WorldHealthbar>("WorldHealthbar")
        .Method("SetValue", &WorldHealthbar::SetValue)
        .Method("SetValueHard", &WorldHealthbar::SetValueHard)
        .Method("ShowHealthbar", &WorldHealthbar::ShowHealthbar);
}
