#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/StuntInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIText.h"
#include "player/CustomButton.h"
#include "shop/ShopStuntButton.h"
#include "shop/ShopStuntInventoryCell.h"
#include "shop/StuntShopDragBack.h"
#include "ui/IStuntShop.h"
#include "ui/InGameCanvasController.h"
#include "ui/StuntIcon.h"

// The stunt shop: buys stunts and places them, by drag and drop, in the cells that feed the
// run's stunt buttons. What is bought, what lies in which cell and which cells are open are
// saved. One per scene, reached through the canvas hub.
class StuntShopManager : public Component, public IStuntShop {
public:
    static constexpr const char* cellKeyPrefix = "cell_";
    static constexpr const char* purchaseKeyPrefix = "purchase_";
    static constexpr const char* cellSlotKeyPrefix = "cell_slot_";
    static constexpr const char* tutorialKey = "Tutorial Stun";
    static constexpr const char* noMoneyText = "Don't have enough money!";
    static constexpr float fadeTime = 0.3f;

    Ref<ShopStuntButton> dragedStuntButton;
    Ref<ShopStuntInventoryCell> hoveredStuntCell;
    Ref<InGameCanvasController> inGameCanvasController;
    std::vector<Ref<ShopStuntButton>> stuntButtons;       // catalogue order
    std::vector<Ref<ShopStuntInventoryCell>> stuntCells;  // slot order
    Ref<StuntShopDragBack> dragBack;
    // A release of a list drag over it buys the stunt without placing it.
    Ref<CustomButton> buyStuntDragMask;
    std::vector<StuntInfo>* stuntsInfo = nullptr;
    std::vector<StuntIcon> stuntIcons;
    Ref<UIText> moneyText;
    Ref<UIText> stuntNameText;
    Ref<UIText> stuntDescriptionText;
    std::vector<Ref<UIGraphic>> fadeExceptions;
    Ref<GameObject> Tutorial;

    template <class V>
    void Fields(V& v) {
        v("inGameCanvasController", inGameCanvasController);
        v("stuntButtons", stuntButtons);
        v("stuntCells", stuntCells);
        v("dragBack", dragBack);
        v("buyStuntDragMask", buyStuntDragMask);
        v("stuntIcons", stuntIcons);
        v("moneyText", moneyText);
        v("stuntNameText", stuntNameText);
        v("stuntDescriptionText", stuntDescriptionText);
        v("fadeExceptions", fadeExceptions);
        v("Tutorial", Tutorial);
    }

    // IStuntShop
    void LoadData() override;
    void Activate(bool activate) override;
    void ActiveTut(bool check) override;
    void FadeAlpha(bool inOrOut) override;
    std::vector<std::string> CellStunts() const override;

    void SaveData();
    void RefreshStuntButtons();
    // The shop's close button: the hub closes the shop.
    void Close();
    StuntInfo* GetStuntInfo(const std::string& stuntName) const;
    ShopStuntButton* GetStuntButton(const std::string& stuntName) const;
    ShopStuntInventoryCell* GetStuntCell(const std::string& stuntName) const;
    std::shared_ptr<Sprite> GetSpriteIcon(const std::string& stuntName) const;
    RectTransform* GetStuntCellIconRect(const std::string& stuntName) const;
    bool CanBeDragged(const ShopStuntButton& button) const;
    void UpdateStuntInfo(const std::string& stuntName);
    void SetDragedStuntButton(ShopStuntButton* button);
    void SetDragedStuntButtonFromCell(ShopStuntButton* button);
    void EndDragStuntButton(ShopStuntButton* button);
    void EndDragStuntButtonFromCell(ShopStuntButton* button);
    void DoStuntCellEvent();
    void DragBackStunt(ShopStuntButton* button);
    void PointerUpFromCellInCellRect();
    void UnlockStun(ShopStuntButton* button);
    void UnlockCellSlot(int cellID);
    static void SetTopButOneLayer(Transform* t, int offset);
    bool StuntIsEquiped(const std::string& stuntName) const;
    void SetHoveredStuntCell(ShopStuntInventoryCell* cell) { hoveredStuntCell = cell; }
    void UnHoverStuntCell(ShopStuntInventoryCell* cell);

    // The first exit of the pointer from a cell ends the tutorial for good.
    void OnCellPointerExit();

    // "Don't have enough money!" with "OK" running `onOk`.
    static void ShowNoMoney(std::function<void()> onOk);
    // The purchase question: "No" runs `onNo`, "Yes" runs `onYes`.
    static void AskToBuy(const std::string& question, std::function<void()> onNo,
                         std::function<void()> onYes);
    // Takes `price` coins and runs `change` in one save, so the coins and what they bought
    // reach the file together. With too little money it changes nothing, shows the notice
    // whose "OK" runs `onShort`, and returns false.
    static bool Pay(int price, const std::function<void()>& change, std::function<void()> onShort);

private:
    void ReturnToList(ShopStuntButton* button);
    void PlaceInCell(ShopStuntButton* button, ShopStuntInventoryCell* cell);
    void Unfreeze(ShopStuntButton* a, ShopStuntButton* b);
    // The stored name of cell i when it may lie there, else "none" (logged).
    std::string CheckedCellStunt(int cell, const std::vector<std::string>& earlier) const;
};
