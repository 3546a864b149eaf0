/*
 * Makes the shop's component types known under fixed names, with those of their methods that can
 * be reached by name.
 */
#include "shop/ShopRegistration.h"

#include "platform/scene/Register.h"
#include "shop/ShopStuntButton.h"
#include "shop/ShopStuntInventoryCell.h"
#include "shop/SideDragMask.h"
#include "shop/StuntShopDragBack.h"
#include "shop/StuntShopManager.h"
#include "ui/HudRegistration.h"

void RegisterShopComponents() {
    RegisterHudComponents();
    // The strings do not follow a rename in C++: whatever refers to a component or method by name
    // depends on the text here staying the same.
    RegisterComponent<StuntShopManager>("StuntShopManager")
        .Method("LoadData", &StuntShopManager::LoadData)
        .Method("SaveData", &StuntShopManager::SaveData)
        .Method("RefreshStuntButtons", &StuntShopManager::RefreshStuntButtons)
        .Method("Close", &StuntShopManager::Close);
    RegisterComponent<ShopStuntButton>("ShopStuntButton")
        .Method("btnBuy", &ShopStuntButton::btnBuy);
    RegisterComponent<ShopStuntInventoryCell>("ShopStuntInventoryCell");
    RegisterComponent<StuntShopDragBack>("StuntShopDragBack");
    RegisterComponent<SideDragMask>("SideDragMask");
}
