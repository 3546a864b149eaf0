/*
 * The shop keeps three things in step: the shared stunt catalogue with its purchase states, the
 * names held by the cells, and the saved preferences. LoadData must run first, since it binds the
 * catalogue, restores purchases and fills cells and HUD buttons from the saved choice. After that
 * a drag ends in one of two paths, from the list or from a cell, and both finish through
 * ReturnToList or PlaceInCell. Purchases go through AskToBuy and then Pay, whose change step
 * updates the state and calls SaveData, which also refreshes the list.
 */
#include "shop/StuntShopManager.h"

#include <algorithm>

#include "game/GameData.h"
#include "game/UIFader.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/CanvasManager.h"
#include "ui/DialogWindow.h"

namespace {

int Money() {
    return GameData::instance()->money();
}

// Cell 0 is stored under "cell_0". The lock state of a slot has its own key, such as
// "cell_slot_1", so the two do not collide.
std::string CellKey(int i) {
    return StuntShopManager::cellKeyPrefix + std::to_string(i);
}

void LogPurchase(const StuntInfo& stunt) {
    Log::Info("StuntShopManager: bought \"" + stunt.technicalStuntName + "\" for " +
              std::to_string(stunt.price));
}

}  // namespace

void StuntShopManager::LoadData() {
    // This points at the catalogue owned by GameData, not at a copy, so purchase states set here
    // are seen by other users of that list.
    stuntsInfo = &GameData::GetStuntsInfo();
    if (CanvasManager* hub = CanvasManager::instance()) {
        if (stuntIcons.empty()) stuntIcons = hub->stuntIcons;
        // A shop added by the hub cannot name the hub's display in its own file.
        if (!inGameCanvasController) inGameCanvasController = hub->inGameCanvasController;
    }

    for (const Ref<ShopStuntButton>& button : stuntButtons)
        if (button) button->InitializeOnStart();

    // Purchases are restored before the cells are read, because CheckedCellStunt rejects a stunt
    // that is not marked purchased. A missing key reads as 0 and leaves the state as it was.
    for (StuntInfo& stunt : *stuntsInfo)
        if (PlayerPrefs::GetInt(purchaseKeyPrefix + stunt.technicalStuntName, 0) == 1)
            stunt.purchaseState = StuntPurchaseState::purchased;

    for (const Ref<ShopStuntButton>& button : stuntButtons) {
        if (!button) continue;
        if (const StuntInfo* info = GetStuntInfo(button->stuntName)) {
            button->InitPriceToUnlock(info->price);
            if (button->txtName) button->txtName->setText(info->userStuntName);
        }
        if (button->stuntImage && !button->stuntImage->sprite())
            button->stuntImage->setSprite(GetSpriteIcon(button->stuntName));
        // Whatever lay in a cell before is placed again below from the saved choice, and a
        // drag the shop was closed on is over.
        if (button->dragState != StuntDragState::none) {
            button->freezePositionTracking = false;
            button->dragState = StuntDragState::none;
            button->StopMotion();
            button->setPosition(button->startAnchoredPosition);
            button->EnableRaycastTargets(true);
        }
    }

    std::vector<std::string> placed;
    for (int i = 0; i < static_cast<int>(stuntCells.size()); ++i) {
        ShopStuntInventoryCell* cell = stuntCells[i].get();
        if (!cell) continue;
        // Slot 0 is open without a saved key, while a later slot stays locked unless its key says
        // "unlocked". The flag must be set before CheckedCellStunt, which reads it.
        cell->SetCellBlocked(i >= 1 && PlayerPrefs::GetString(cellSlotKeyPrefix + std::to_string(i),
                                                              "locked") != "unlocked");
        cell->ClearStunt();
        const std::string name = CheckedCellStunt(i, placed);
        placed.push_back(name);
        // HUD buttons pair with cells by index. With fewer HUD buttons than cells, the extra cells
        // are still filled but have no button to update.
        InGameStuntButton* hudButton =
            inGameCanvasController &&
                    i < static_cast<int>(inGameCanvasController->inGameStuntButtons.size())
                ? inGameCanvasController->inGameStuntButtons[i].get()
                : nullptr;
        if (name == "none") {
            if (hudButton) hudButton->ActivateButton(false);
            continue;
        }
        // Not null here: CheckedCellStunt returns a name other than "none" only if it has a
        // button.
        ShopStuntButton* button = GetStuntButton(name);
        button->dragState = StuntDragState::seted_to_cell;
        button->startCellPosition = cell->position();
        button->InstantlyReturnToCellPosition();
        button->EnableRaycastTargets(false);
        cell->SetCellStunt(name);
        if (hudButton) {
            hudButton->SetStunt(name);
            hudButton->SetStuntIcon(GetSpriteIcon(name));
            // The HUD icon takes over the rotation of the shop icon, so a pose turned in the
            // shop's list is turned the same way in the run.
            RectTransform* shopIcon = GetStuntCellIconRect(name);
            if (shopIcon && hudButton->stuntIconImageRect)
                hudButton->stuntIconImageRect->transform()->setLocalRotation(
                    shopIcon->transform()->localRotation());
        }
    }
    if (inGameCanvasController) inGameCanvasController->UpdateStuntsValues();
    RefreshStuntButtons();
}

// A saved cell is only trusted for a stunt that exists, is bought, has a button, is not in an
// earlier cell already, and lies in an open slot; anything else (a hand-edited or old file)
// would put an unbought or doubled stunt into the run.
std::string StuntShopManager::CheckedCellStunt(int cell,
                                               const std::vector<std::string>& earlier) const {
    // The tests run in order and the first that fails gives the logged reason. The caller must
    // pass a non-null cell with its lock flag already set. The bad key itself is not rewritten
    // here; the next SaveData stores "none" over it, because the cell was left empty.
    const std::string key = CellKey(cell);
    const std::string name = PlayerPrefs::GetString(key, "none");
    if (name == "none") return name;
    const StuntInfo* info = name.empty() ? nullptr : GetStuntInfo(name);
    std::string reason;
    if (!info || !GetStuntButton(name))
        reason = "no such stunt";
    else if (info->purchaseState != StuntPurchaseState::purchased)
        reason = "not bought";
    else if (stuntCells[cell]->isBlocked)
        reason = "the slot is locked";
    else if (std::find(earlier.begin(), earlier.end(), name) != earlier.end())
        reason = "already in an earlier cell";
    if (reason.empty()) return name;
    Log::Warning("StuntShopManager: \"" + key + "\" holds \"" + name + "\" (" + reason +
                 "); the cell is left empty");
    return "none";
}

void StuntShopManager::SaveData() {
    // A null cell is skipped, so its saved key keeps the old value. Before LoadData has bound the
    // catalogue, no purchase state is written.
    for (int i = 0; i < static_cast<int>(stuntCells.size()); ++i)
        if (stuntCells[i]) PlayerPrefs::SetString(CellKey(i), stuntCells[i]->currentCellStunt);
    if (stuntsInfo)
        for (const StuntInfo& stunt : *stuntsInfo)
            PlayerPrefs::SetInt(purchaseKeyPrefix + stunt.technicalStuntName,
                                static_cast<int>(stunt.purchaseState));
    PlayerPrefs::Save();
    RefreshStuntButtons();
}

void StuntShopManager::RefreshStuntButtons() {
    const int money = Money();
    if (moneyText) moneyText->setText(std::to_string(money));
    for (const Ref<ShopStuntButton>& button : stuntButtons) {
        const StuntInfo* info = button ? GetStuntInfo(button->stuntName) : nullptr;
        if (!info) continue;
        const bool bought = info->purchaseState == StuntPurchaseState::purchased;
        button->SetButtonState(bought ? StuntButtonState::unlocked : StuntButtonState::locked);
        // The mark shows for an unbought stunt the player can pay for now: at a price of 50 it
        // appears with 50 coins but not with 49.
        button->ActivateNotification(!bought && money >= info->price);
    }
}

void StuntShopManager::Close() {
    if (CanvasManager* hub = CanvasManager::instance()) hub->ActivateStuntShopManager(false);
}

void StuntShopManager::Activate(bool activate) {
    if (activate && moneyText) moneyText->setText(std::to_string(Money()));
}

void StuntShopManager::ActiveTut(bool check) {
    if (Tutorial) Tutorial->SetActive(check);
}

void StuntShopManager::FadeAlpha(bool inOrOut) {
    UIFader::instance()->Fade(
        FadeSettings::Screen(gameObject(), inOrOut, fadeTime, fadeExceptions));
}

std::vector<std::string> StuntShopManager::CellStunts() const {
    std::vector<std::string> names;
    // A null cell still adds "none", so entry i of the result belongs to slot i.
    for (const Ref<ShopStuntInventoryCell>& cell : stuntCells)
        names.push_back(cell ? cell->currentCellStunt : "none");
    return names;
}

StuntInfo* StuntShopManager::GetStuntInfo(const std::string& stuntName) const {
    // Lookups made before LoadData fall back to the same catalogue. The returned pointer refers
    // into the vector, so it holds only while the vector is not resized.
    std::vector<StuntInfo>& catalogue = stuntsInfo ? *stuntsInfo : GameData::GetStuntsInfo();
    for (StuntInfo& stunt : catalogue)
        if (stunt.technicalStuntName == stuntName) return &stunt;
    return nullptr;
}

ShopStuntButton* StuntShopManager::GetStuntButton(const std::string& stuntName) const {
    for (const Ref<ShopStuntButton>& button : stuntButtons)
        if (button && button->stuntName == stuntName) return button.get();
    return nullptr;
}

ShopStuntInventoryCell* StuntShopManager::GetStuntCell(const std::string& stuntName) const {
    // Expects a real stunt name: "none" would match the first empty cell.
    for (const Ref<ShopStuntInventoryCell>& cell : stuntCells)
        if (cell && cell->currentCellStunt == stuntName) return cell.get();
    return nullptr;
}

std::shared_ptr<Sprite> StuntShopManager::GetSpriteIcon(const std::string& stuntName) const {
    for (const StuntIcon& icon : stuntIcons)
        if (icon.stuntName == stuntName) return icon.stuntSprite;
    return nullptr;
}

RectTransform* StuntShopManager::GetStuntCellIconRect(const std::string& stuntName) const {
    ShopStuntButton* button = GetStuntButton(stuntName);
    if (!button || !button->stuntImage) return nullptr;
    return button->stuntImage->gameObject()->GetComponent<RectTransform>();
}

bool StuntShopManager::CanBeDragged(const ShopStuntButton& button) const {
    const StuntInfo* info = GetStuntInfo(button.stuntName);
    if (!info) return false;
    // An affordable stunt can be dragged before it is bought, since the purchase question comes at
    // the drop.
    return info->purchaseState == StuntPurchaseState::purchased || Money() >= info->price;
}

void StuntShopManager::UpdateStuntInfo(const std::string& stuntName) {
    const StuntInfo* info = GetStuntInfo(stuntName);
    if (!info) return;
    if (stuntDescriptionText) stuntDescriptionText->setText(info->description);
    if (stuntNameText) stuntNameText->setText(info->userStuntName);
}

void StuntShopManager::SetDragedStuntButton(ShopStuntButton* button) {
    dragedStuntButton = button;
    if (button) SetTopButOneLayer(button->transform(), -1);
}

void StuntShopManager::SetDragedStuntButtonFromCell(ShopStuntButton* button) {
    dragedStuntButton = button;
    // The strip is raised first and the button second, so if they share a parent the button ends
    // up as the last sibling, after the strip.
    if (dragBack) SetTopButOneLayer(dragBack->transform(), -1);
    if (button) SetTopButOneLayer(button->transform(), -1);
    if (dragBack) dragBack->SetActive(true);
}

void StuntShopManager::SetTopButOneLayer(Transform* t, int offset) {
    if (!t || !t->parent()) return;
    const int last = t->parent()->childCount() - 1;
    // The offset counts back from the last sibling. With five children last is 4, so offset 1
    // gives index 3, while the -1 used for drags gives 5, which is clamped to 4, the very end.
    t->SetSiblingIndex(std::clamp(last - offset, 0, last));
}

void StuntShopManager::ReturnToList(ShopStuntButton* button) {
    if (!button) return;
    // Only the button is changed here. A cell that still holds its name must be cleared or
    // overwritten by the caller, or the stunt would count as equipped while lying in the list.
    button->dragState = StuntDragState::none;
    button->freezePositionTracking = false;
    button->ReturnToStartPosition();
    button->EnableRaycastTargets(true);
}

void StuntShopManager::PlaceInCell(ShopStuntButton* button, ShopStuntInventoryCell* cell) {
    // Both arguments must be non-null. The target cell's old name is overwritten, but the cell the
    // button came from is not cleared, so a move has to do that itself. Raycast targets go off so
    // that presses reach the cell instead of the button on it.
    button->dragState = StuntDragState::seted_to_cell;
    button->startCellPosition = cell->position();
    button->ReturnToCellPosition();
    button->EnableRaycastTargets(false);
    cell->SetCellStunt(button->stuntName);
}

void StuntShopManager::Unfreeze(ShopStuntButton* a, ShopStuntButton* b) {
    if (a) a->freezePositionTracking = false;
    if (b) b->freezePositionTracking = false;
}

void StuntShopManager::EndDragStuntButton(ShopStuntButton* button) {
    // A hovered cell wins over the buying area. DoStuntCellEvent reads both members, so they are
    // cleared only after it; the callbacks it leaves with a dialog hold their own Refs.
    if (hoveredStuntCell) {
        DoStuntCellEvent();
    } else if (buyStuntDragMask &&
               buyStuntDragMask->customButtonState == CustomButtonState::hovered) {
        // Dropped on the buying area: the stunt is offered, and goes back to the list
        // whatever the answer.
        ReturnToList(button);
        UnlockStun(button);
    } else {
        ReturnToList(button);
    }
    dragedStuntButton = nullptr;
    hoveredStuntCell = nullptr;
}

void StuntShopManager::DoStuntCellEvent() {
    Ref<ShopStuntButton> dropped = dragedStuntButton;
    Ref<ShopStuntInventoryCell> cell = hoveredStuntCell;
    if (!dropped || !cell) return;
    Ref<ShopStuntButton> other = cell->IsEmpty() ? nullptr : GetStuntButton(cell->currentCellStunt);
    // A cell that already names the dropped stunt has no other occupant to send back to the list.
    if (other.get() == dropped.get()) other = nullptr;
    // Both buttons stay frozen while a question may be open; place and giveBack each release them,
    // so every outcome has to run one of the two.
    dropped->freezePositionTracking = true;
    if (other) other->freezePositionTracking = true;

    // The former occupant goes to the list rather than swapping places, because the dropped stunt
    // came from the list and has no cell to give in exchange.
    auto place = [this, dropped, cell, other] {
        if (!dropped || !cell) return;
        if (other) ReturnToList(other.get());
        PlaceInCell(dropped.get(), cell.get());
        Unfreeze(dropped.get(), other.get());
    };
    // Every answer that does not place the stunt takes it back to the list, so no button is
    // left hanging where it was dropped.
    auto giveBack = [this, dropped, other] {
        ReturnToList(dropped.get());
        Unfreeze(dropped.get(), other.get());
    };

    StuntInfo* info = GetStuntInfo(dropped->stuntName);
    if (!info) {
        giveBack();
        return;
    }
    if (info->purchaseState == StuntPurchaseState::purchased) {
        place();
        SaveData();
        return;
    }
    if (Money() < info->price) {
        // The button stays where it was dropped until the notice is confirmed, and then giveBack
        // runs.
        ShowNoMoney(giveBack);
        return;
    }
    // The price is copied so that the amount asked and the amount charged are the same.
    const int price = info->price;
    AskToBuy("Do you want to purchase pose for " + std::to_string(price) + "$ ?", giveBack,
             [this, info, price, place, giveBack] {
                 const bool paid = Pay(
                     price,
                     [&] {
                         place();
                         info->purchaseState = StuntPurchaseState::purchased;
                         SaveData();
                         LogPurchase(*info);
                     },
                     giveBack);
                 (void)paid;
             });
}

void StuntShopManager::EndDragStuntButtonFromCell(ShopStuntButton* button) {
    dragedStuntButton = button;
    // The strip is tested before the hovered cell. DragBackStunt hides the strip, clears the drag
    // and saves, so only the hover is left to reset here.
    if (dragBack && dragBack->isHovered) {
        DragBackStunt(button);
        hoveredStuntCell = nullptr;
        return;
    }
    // Found by name, so it must be looked up before any cell is changed below.
    ShopStuntInventoryCell* from = GetStuntCell(button->stuntName);
    ShopStuntInventoryCell* to = hoveredStuntCell.get();
    if (!from) {
        // It lay in no cell after all: the list is where it belongs.
        DragBackStunt(button);
    } else if (!to || to == from) {
        // Released over no cell or over its own: it settles back where it was.
        PlaceInCell(button, from);
    } else if (to->IsEmpty()) {
        from->ClearStunt();
        PlaceInCell(button, to);
    } else {
        // Two filled cells swap: with A in cell 0 and B in cell 1, dropping A on cell 1 first puts
        // B in cell 0, overwriting A's name there, and then A in cell 1. If the occupant has no
        // button, the old cell is emptied instead, so A is not held twice.
        if (ShopStuntButton* swapped = GetStuntButton(to->currentCellStunt)) {
            swapped->StopMotion();
            PlaceInCell(swapped, from);
        } else {
            from->ClearStunt();
        }
        PlaceInCell(button, to);
    }
    if (dragBack) dragBack->SetActive(false);
    dragedStuntButton = nullptr;
    hoveredStuntCell = nullptr;
    SaveData();
}

void StuntShopManager::DragBackStunt(ShopStuntButton* button) {
    ReturnToList(button);
    if (dragBack) dragBack->SetActive(false);
    dragedStuntButton = nullptr;
    // Goes through all cells instead of stopping at the first match, so no cell keeps the name
    // once the button is in the list.
    for (const Ref<ShopStuntInventoryCell>& cell : stuntCells)
        if (cell && cell->currentCellStunt == button->stuntName) cell->ClearStunt();
    SaveData();
}

// Ends a press released over the hovered cell by settling that cell's own stunt back into it. The
// cell's content does not change, so nothing is saved, and the dragged button is forgotten only if
// it is this one.
void StuntShopManager::PointerUpFromCellInCellRect() {
    ShopStuntInventoryCell* cell = hoveredStuntCell.get();
    if (!cell || cell->IsEmpty()) return;
    ShopStuntButton* button = GetStuntButton(cell->currentCellStunt);
    if (!button) return;
    button->dragState = StuntDragState::seted_to_cell;
    button->startCellPosition = cell->position();
    if (dragBack) dragBack->SetActive(false);
    button->ReturnToCellPosition();
    button->EnableRaycastTargets(false);
    if (dragedStuntButton.get() == button) dragedStuntButton = nullptr;
}

void StuntShopManager::UnlockStun(ShopStuntButton* button) {
    StuntInfo* info = button ? GetStuntInfo(button->stuntName) : nullptr;
    // An already bought stunt ends here without a question, so dropping it on the buying area just
    // returns it to the list.
    if (!info || info->purchaseState == StuntPurchaseState::purchased) return;
    if (Money() < info->price) {
        ShowNoMoney([] {});
        return;
    }
    const int price = info->price;
    AskToBuy(
        "Do you want to purchase pose for " + std::to_string(price) + "$ ?", [] {},
        [this, info, price] {
            Pay(
                price,
                [&] {
                    // The state changes before SaveData, which writes it out and repaints the
                    // button as unlocked.
                    info->purchaseState = StuntPurchaseState::purchased;
                    SaveData();
                    LogPurchase(*info);
                },
                [] {});
        });
}

// Takes the 0-based index: 1 is logged as slot #2 and stored under "cell_slot_1". It does not open
// the cell on screen; the caller clears the blocked flag once Pay has returned true.
void StuntShopManager::UnlockCellSlot(int cellID) {
    Log::Info("StuntShopManager: slot #" + std::to_string(cellID + 1) + " bought");
    PlayerPrefs::SetString(cellSlotKeyPrefix + std::to_string(cellID), "unlocked");
    PlayerPrefs::Save();
    SaveData();
}

bool StuntShopManager::StuntIsEquiped(const std::string& stuntName) const {
    return GetStuntCell(stuntName) != nullptr;
}

void StuntShopManager::UnHoverStuntCell(ShopStuntInventoryCell* cell) {
    // When the pointer passes between cells, the new cell may be entered before the old one
    // reports its exit. The comparison keeps that late exit from clearing the new hover.
    if (hoveredStuntCell.get() == cell) hoveredStuntCell = nullptr;
}

void StuntShopManager::OnCellPointerExit() {
    // The stored 1 makes later exits return here, in this and in later sessions.
    if (PlayerPrefs::GetInt(tutorialKey, 0) != 0) return;
    PlayerPrefs::SetInt(tutorialKey, 1);
    PlayerPrefs::Save();
    if (Tutorial) Tutorial->SetActive(false);
}

void StuntShopManager::ShowNoMoney(std::function<void()> onOk) {
    DialogWindow* window = DialogWindow::instance();
    if (!window) {
        Log::Warning("StuntShopManager: no dialog window for \"" + std::string(noMoneyText) + "\"");
        // Without a window the callback runs at once, so a caller that waits for "OK" to return
        // its button is not left waiting.
        if (onOk) onOk();
        return;
    }
    window->ShowDefaultNotification(noMoneyText, "OK", std::move(onOk));
}

void StuntShopManager::AskToBuy(const std::string& question, std::function<void()> onNo,
                                std::function<void()> onYes) {
    DialogWindow* window = DialogWindow::instance();
    if (!window) {
        Log::Warning("StuntShopManager: no dialog window to ask \"" + question + "\"");
        // With no window to ask in, the answer counts as "No" and nothing is bought.
        if (onNo) onNo();
        return;
    }
    window->ShowWindow(question,
                       {DialogButtonSettings{"No", window->defaultNoColor, std::move(onNo)},
                        DialogButtonSettings{"Yes", window->defaultYesColor, std::move(onYes)}});
}

bool StuntShopManager::Pay(int price, const std::function<void()>& change,
                           std::function<void()> onShort) {
    GameData* data = GameData::instance();
    const int money = data->money();
    // The money may have gone down since the question was asked.
    if (money < price) {
        ShowNoMoney(std::move(onShort));
        return false;
    }
    GameData::ChangeTogether([&] {
        // The coins are taken before the change runs, so a SaveData inside it refreshes the money
        // text with the new amount: 250 coins and a price of 100 show 150.
        data->setMoney(money - price);
        change();
    });
    return true;
}
