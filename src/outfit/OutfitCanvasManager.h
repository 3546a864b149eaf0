#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/GameData.h"
#include "outfit/OutfitBarPropertyDisplayer.h"
#include "outfit/OutfitItem.h"
#include "outfit/OutfitItemButton.h"
#include "outfit/OutfitItemTypeData.h"
#include "outfit/OutfitPropertyDisplayer.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "player/IPlayerOutfit.h"
#include "stickman/StickmanAnimationController.h"
#include "ui/IOutfitScreen.h"

// The outfit shop: one item worn per type (helmet, chest, arms, legs), bought for coins, shown
// on a preview figure, with bars for the totals of the worn properties. It keeps the stored
// choice that dresses the player ("type_item_" + type) and what is owned ("outfit_items_" +
// id), and turns the worn items' properties into the player's protections. One per scene.
class OutfitCanvasManager : public Component, public IPlayerOutfit, public IOutfitScreen {
public:
    using Totals = std::array<float, GameData::outfitItemsPropertiesCount>;
    static constexpr const char* prefabPath = "UI/OutfitCanvas";

    // The scene's shop: the hub's when it has one, else the first found (hidden ones count).
    static OutfitCanvasManager* instance();
    // The scene's shop, made from `prefab` under the hub's canvas when the scene has none.
    static OutfitCanvasManager* InScene(const char* prefab = prefabPath);
    static std::string ItemKey(int outfitItemID);
    static std::string WornKey(int typeIndex);

    Ref<GameObject> canvasCamera;
    Ref<GameObject> outfitCamera;  // draws the preview figure; made with it when unset
    Ref<StickmanAnimationController> animationController;  // the preview figure
    Ref<UIText> itemNameText;
    Ref<UIText> itemPriceText;
    Ref<UIImage> itemIcon;
    Ref<UIText> moneyText;
    std::vector<Ref<OutfitItemButton>> outfitItemButtons;   // collected at initialization
    std::vector<OutfitItemTypeData> items;                  // in type-index order
    std::vector<Ref<OutfitItem>> currentModelEquipedItems;  // per type, on the preview figure
    Ref<GameObject> unlockedItemBuyButton;
    Ref<GameObject> lockedItemBuyButton;
    std::vector<Ref<OutfitPropertyDisplayer>> propertyDisplayers;
    std::vector<Ref<OutfitBarPropertyDisplayer>> totalPropertyDisplayers;
    Totals maxPropertyValues{};
    std::vector<Ref<GameObject>> itemTypeGroups;
    std::vector<Ref<UIImage>> itemTypeSwitches;
    std::shared_ptr<Sprite> switchOffSpr;
    std::shared_ptr<Sprite> switchOnSpr;
    int currentItemTypeID = 0;
    std::vector<Ref<RectTransform>> contentHolders;
    bool initialized = false;
    std::vector<Ref<UIGraphic>> fadeExceptions;
    Ref<GameObject> CoinIngameGroup;
    // Screens of the scene that would cover the preview figure (the menu's panels): faded
    // out while the shop is open.
    std::vector<Ref<GameObject>> hiddenWhileOpen;
    // Where the preview figure stands, out of sight of the scene's own camera, and the part of
    // the screen its camera draws to (x, y, width, height as fractions).
    glm::vec2 previewPosition{1000.0f, 1000.0f};
    glm::vec4 previewScreenRect{0.03f, 0.1f, 0.34f, 0.72f};

    template <class V>
    void Fields(V& v) {
        v("canvasCamera", canvasCamera);
        v("outfitCamera", outfitCamera);
        v("animationController", animationController);
        v("itemNameText", itemNameText);
        v("itemPriceText", itemPriceText);
        v("itemIcon", itemIcon);
        v("moneyText", moneyText);
        v("items", items);
        v("unlockedItemBuyButton", unlockedItemBuyButton);
        v("lockedItemBuyButton", lockedItemBuyButton);
        v("propertyDisplayers", propertyDisplayers);
        v("totalPropertyDisplayers", totalPropertyDisplayers);
        v("itemTypeGroups", itemTypeGroups);
        v("itemTypeSwitches", itemTypeSwitches);
        v("switchOffSpr", switchOffSpr);
        v("switchOnSpr", switchOnSpr);
        v("currentItemTypeID", currentItemTypeID);
        v("contentHolders", contentHolders);
        v("fadeExceptions", fadeExceptions);
        v("CoinIngameGroup", CoinIngameGroup);
        v("hiddenWhileOpen", hiddenWhileOpen);
        v("previewPosition", previewPosition);
        v("previewScreenRect", previewScreenRect);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Initialize() override;
    void UpdateData();
    void Activate(bool activate) override;
    // Opens the shop the way its button does: through the hub (which refuses once a run has
    // begun) when the scene has one, else directly.
    void Open();
    void Close();
    void FadeAlpha(bool inOrOut, GameObject* target, int fadeType);
    void SwitchToItemType(int typeID);
    void SetupOnActivate() { SwitchToItemType(0); }
    void HandleItemClick(int itemID, OutfitItemButton* button);
    void PurchaseSelectedItem();
    void LoadData();
    void SaveData();
    void UpdateGraphics();
    void UpdateStickmanModel();
    void ClearStickmanModel();
    // The record of item `id`; null when no such item exists.
    OutfitItemData* GetItem(int id);
    OutfitItemButton* GetButton(int id) const;
    // The templates of the stored worn items, one per type that wears more than nothing.
    std::vector<GameObject*> PlayerCurrentEquipedItems();
    Totals CalculateCurrentItemsProperties() const;
    Totals CalculateMaxPropertyValues() const;
    float GetBulletProtectionPercent() const;
    float GetCollisionProtectionPercent() const;
    float GetAgilityPercent() const;
    std::map<int, float> GetWeights() const;
    void SetPlayerOutfitProperties();
    OutfitItemData GetItemByOrder(int orderID) const;

private:
    // current / max at one property position; 0 when nothing can be worn there.
    float Percent(int position) const;
    // Whether `id` names an owned item of type `typeIndex`.
    bool IsWearable(int id, int typeIndex);
    void Wear(int itemID);
    void Buy(int itemID);
    void BuildPreview();
    void UpdateMoneyText();

    Ref<GameObject> builtPreview_;
};
