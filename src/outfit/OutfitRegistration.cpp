/*
 * Ties text names to the outfit component types and to the member functions that can be called by
 * name. One function does it all, running the heads-up display's registration first, so calling it
 * again repeats that one too. The strings are separate from the C++ identifiers: renaming a class
 * does not change the name it is registered under.
 */
#include "outfit/OutfitRegistration.h"

#include "outfit/ArmsItem.h"
#include "outfit/ChestItem.h"
#include "outfit/EquipmentPlayerHolder.h"
#include "outfit/FootsItem.h"
#include "outfit/HelmetItem.h"
#include "outfit/OutfitBarPropertyDisplayer.h"
#include "outfit/OutfitCanvasManager.h"
#include "outfit/OutfitItem.h"
#include "outfit/OutfitItemButton.h"
#include "outfit/OutfitTextPropertyDisplayer.h"
#include "platform/scene/Register.h"
#include "ui/HudRegistration.h"

void RegisterOutfitComponents() {
    RegisterHudComponents();
    // Each entry pairs a text name with a member pointer; a further handler to be bound by name
    // needs its own entry here.
    RegisterComponent<OutfitCanvasManager>("OutfitCanvasManager")
        .Method("Open", &OutfitCanvasManager::Open)
        .Method("Close", &OutfitCanvasManager::Close)
        .Method("Activate", &OutfitCanvasManager::Activate)
        .Method("SwitchToItemType", &OutfitCanvasManager::SwitchToItemType)
        .Method("PurchaseSelectedItem", &OutfitCanvasManager::PurchaseSelectedItem);
    RegisterComponent<OutfitItemButton>("OutfitItemButton")
        .Method("HandleClick", &OutfitItemButton::HandleClick);
    RegisterComponent<OutfitBarPropertyDisplayer>("OutfitBarPropertyDisplayer");
    RegisterComponent<OutfitTextPropertyDisplayer>("OutfitTextPropertyDisplayer");
    RegisterComponent<OutfitItem>("OutfitItem");
    RegisterComponent<HelmetItem>("HelmetItem");
    RegisterComponent<ChestItem>("ChestItem");
    RegisterComponent<ArmsItem>("ArmsItem");
    RegisterComponent<FootsItem>("FootsItem");
    RegisterComponent<EquipmentPlayerHolder>("EquipmentPlayerHolder");
}
