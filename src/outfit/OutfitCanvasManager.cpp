/*
 * Runs the outfit shop: keeps purchase states in PlayerPrefs, previews the selection on a figure
 * and sells items for coins. Wearing or buying changes the states in memory, SaveData writes them,
 * and UpdateData reads them back and redraws buttons, bars and preview. Each type has a selected
 * item, which preview and total bars follow, and a worn one, which is stored and which
 * EquipmentPlayerHolder receives through PlayerCurrentEquipedItems. Initialize has to come before
 * these steps, so the entry points run it themselves when it has not happened yet.
 */
#include "outfit/OutfitCanvasManager.h"

#include <algorithm>
#include <limits>

#include "game/UIFader.h"
#include "outfit/EquipmentPlayerHolder.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/StickmanPlayer.h"
#include "stickman/StickmanAnimationController.h"
#include "ui/CanvasManager.h"
#include "ui/DialogWindow.h"
#include "ui/InGameCanvasController.h"

namespace {

// An item id packs type and index: 203 is index 3 of type 2. This leaves room for 100 items in a
// type, and changing it would give stored ids another meaning.
constexpr int itemsPerType = 100;

// Division truncates toward zero, so -1 would count as type 0. Negative ids therefore need a test
// of their own.
int TypeOf(int id) {
    return id / itemsPerType;
}
int IndexOf(int id) {
    return id % itemsPerType;
}

}  // namespace

// The shop registered with the hub wins; the scene search serves when there is no hub or it holds
// no shop yet.
OutfitCanvasManager* OutfitCanvasManager::instance() {
    if (CanvasManager* hub = CanvasManager::instance())
        if (auto* shop = dynamic_cast<OutfitCanvasManager*>(hub->outfitCanvasManager.get()))
            return shop;
    return FindObjectOfType<OutfitCanvasManager>(true);
}

// Finds the scene's shop or makes one from the prefab, registers it with the hub and initializes
// it. Returns null when the prefab cannot be loaded or carries no OutfitCanvasManager.
OutfitCanvasManager* OutfitCanvasManager::InScene(const char* prefab) {
    CanvasManager* hub = CanvasManager::instance();
    OutfitCanvasManager* shop = instance();
    if (!shop) {
        GameObject* original = Resources::Load(prefab);
        if (!original) {
            Log::Error(std::string("OutfitCanvasManager: the prefab \"") + prefab +
                       "\" could not be loaded; the scene has no outfit shop");
            return nullptr;
        }
        GameObject* copy = Instantiate(original, hub ? hub->transform() : nullptr);
        // Over the in-game display, under the result screen and the dialogs.
        if (hub && hub->inGameCanvasController)
            copy->transform()->SetSiblingIndex(
                hub->inGameCanvasController->transform()->GetSiblingIndex() + 1);
        shop = copy->GetComponent<OutfitCanvasManager>();
    }
    // A shop already registered is not replaced.
    if (hub && shop && !hub->outfitCanvasManager) hub->outfitCanvasManager = shop;
    // A hidden shop wakes only when first opened; its choice is needed before that.
    if (shop && !shop->initialized) shop->Initialize();
    return shop;
}

std::string OutfitCanvasManager::ItemKey(int outfitItemID) {
    return "outfit_items_" + std::to_string(outfitItemID);
}

// Item 203 is stored under "outfit_items_203" and the worn choice of type 2 under "type_item_2".
// Players' purchases are found by these names, so a change here would lose them.
std::string OutfitCanvasManager::WornKey(int typeIndex) {
    return "type_item_" + std::to_string(typeIndex);
}

void OutfitCanvasManager::Awake() {
    // InScene may have initialized the shop before it woke; then reading the stored data again is
    // enough.
    if (initialized)
        UpdateData();
    else
        Initialize();
}

void OutfitCanvasManager::OnEnable() {
    if (CoinIngameGroup) CoinIngameGroup->SetActive(false);
}

void OutfitCanvasManager::OnDisable() {
    if (CoinIngameGroup) CoinIngameGroup->SetActive(true);
}

void OutfitCanvasManager::OnDestroy() {
    // The preview is created without a parent, so it does not go away with the shop's own object.
    if (builtPreview_) Destroy(builtPreview_.get());
}

// Prepares what the redraw needs, in order: the maximum values for the total bars, the button list
// and the preview figure. The closing SwitchToItemType then loads the data and draws through
// UpdateData.
void OutfitCanvasManager::Initialize() {
    initialized = true;
    // Comes before the assign, which would drop the references to pieces the figure still wears.
    ClearStickmanModel();
    currentModelEquipedItems.assign(items.size(), nullptr);
    maxPropertyValues = CalculateMaxPropertyValues();
    outfitItemButtons.clear();
    for (const Ref<GameObject>& group : itemTypeGroups)
        if (group)
            for (OutfitItemButton* button : group->GetComponentsInChildren<OutfitItemButton>(true))
                outfitItemButtons.emplace_back(button);
    // A figure set in the scene data is used as it is; one is built when the data names none.
    if (!animationController) BuildPreview();
    if (currentItemTypeID < 0 || currentItemTypeID >= static_cast<int>(items.size()))
        currentItemTypeID = 0;
    // Only the shown type's grid is open and only its tab lit, whatever the data left on.
    for (std::size_t i = 0; i < itemTypeGroups.size(); ++i)
        if (itemTypeGroups[i])
            itemTypeGroups[i]->SetActive(static_cast<int>(i) == currentItemTypeID);
    for (std::size_t i = 0; i < itemTypeSwitches.size(); ++i)
        if (itemTypeSwitches[i])
            itemTypeSwitches[i]->setSprite(static_cast<int>(i) == currentItemTypeID ? switchOnSpr
                                                                                    : switchOffSpr);
    // The index equals the current one here, so the tab changes are skipped and the call goes
    // straight to UpdateData. With no types at all it logs a warning and returns.
    SwitchToItemType(currentItemTypeID);
}

void OutfitCanvasManager::BuildPreview() {
    GameObject* figure = Resources::Load("Stickman/Stickman");
    Transform* animation = figure ? figure->transform()->Find("Animation") : nullptr;
    if (!animation) {
        Log::Warning("OutfitCanvasManager: no \"Stickman/Stickman\" figure to preview outfits on");
        return;
    }
    GameObject* root = GameObject::Create("OutfitPreview");
    root->transform()->setPosition(glm::vec3(previewPosition, 0.0f));
    GameObject* cameraObject = GameObject::Create("OutfitCamera");
    cameraObject->transform()->SetParent(root->transform(), false);
    // The figure stands 1.9 tall from its feet; the view frames it with a little room.
    cameraObject->transform()->setLocalPosition(glm::vec3(0.0f, 0.95f, -10.0f));
    Camera* camera = cameraObject->AddComponent<Camera>();
    // The orthographic size is half the view's height: around the camera's 0.95 it shows -0.3 to
    // 2.2, which leaves 0.3 above and below the figure.
    camera->setOrthographicSize(1.25f);
    camera->setDepth(50.0f);
    camera->setRect(previewScreenRect);
    camera->setBackgroundColor(Color::FromHex(0xDCE3EC));
    GameObject* copy = Instantiate(animation->gameObject(), root->transform());
    copy->transform()->setLocalPosition(glm::vec3(0.0f));
    animationController = copy->GetComponent<StickmanAnimationController>();
    outfitCamera = cameraObject;
    builtPreview_ = root;
    // An outfit shop initialized while hidden must not show its preview yet; Activate switches it
    // on later.
    root->SetActive(gameObject()->activeInHierarchy());
}

// LoadData comes first because the two redraws read its states. It also sets each type's selection
// back to the worn item, so a locked item being previewed is dropped by this call.
void OutfitCanvasManager::UpdateData() {
    LoadData();
    UpdateGraphics();
    UpdateStickmanModel();
}

// Opens or closes the shop. The in-game display and the screens in hiddenWhileOpen fade the
// opposite way, and the cameras and the preview follow the flag. Closing also dresses the figures
// in the scene again.
void OutfitCanvasManager::Activate(bool activate) {
    FadeAlpha(activate, nullptr, 0);
    CanvasManager* hub = CanvasManager::instance();
    if (hub && hub->inGameCanvasController) hub->inGameCanvasController->FadeAlpha(!activate);
    for (const Ref<GameObject>& screen : hiddenWhileOpen)
        if (screen) FadeAlpha(!activate, screen.get(), 0);
    if (canvasCamera) canvasCamera->SetActive(activate);
    if (activate) {
        if (initialized)
            UpdateData();
        else
            Initialize();
        SetupOnActivate();
    }
    if (outfitCamera) outfitCamera->SetActive(activate);
    if (builtPreview_) builtPreview_->SetActive(activate);
    if (!activate) {
        // A player with an equipment holder gets its animated figure dressed. With no player in
        // the scene, the figures are live ragdolls and are dressed as such. A player without a
        // holder is left alone.
        StickmanPlayer* player = StickmanPlayer::instance();
        if (player && player->equipmentHolder)
            player->equipmentHolder->EquipAnimationController();
        else if (!player)
            for (EquipmentPlayerHolder* figure : FindObjectsOfType<EquipmentPlayerHolder>())
                figure->EquipLiveRagdoll();
        if (hub && hub->inGameCanvasController) hub->inGameCanvasController->UpdateMoneyText();
    }
}

void OutfitCanvasManager::Open() {
    if (CanvasManager* hub = CanvasManager::instance())
        hub->ActivateOutfitCanvasManager(true);
    else
        Activate(true);
}

void OutfitCanvasManager::Close() {
    if (CanvasManager* hub = CanvasManager::instance())
        hub->ActivateOutfitCanvasManager(false);
    else
        Activate(false);
}

// Type 0 fades in 0.3 and type 1 in 0.1; other values do nothing. A null target means the shop's
// own object.
void OutfitCanvasManager::FadeAlpha(bool inOrOut, GameObject* target, int fadeType) {
    if (fadeType != 0 && fadeType != 1) return;
    if (UIFader* fader = UIFader::instance())
        fader->Fade(FadeSettings::Screen(target ? target : gameObject(), inOrOut,
                                         fadeType == 0 ? 0.3f : 0.1f, fadeExceptions));
}

void OutfitCanvasManager::SwitchToItemType(int typeID) {
    if (typeID < 0 || typeID >= static_cast<int>(items.size())) {
        Log::Warning("OutfitCanvasManager: no item type " + std::to_string(typeID));
        return;
    }
    if (typeID != currentItemTypeID) {
        // A negative index would become a huge unsigned number and fail the bounds tests below.
        // Those tests are made per list because groups, tabs and items can differ in length.
        const std::size_t left = static_cast<std::size_t>(currentItemTypeID);
        const std::size_t shown = static_cast<std::size_t>(typeID);
        if (left < itemTypeGroups.size() && itemTypeGroups[left])
            itemTypeGroups[left]->SetActive(false);
        if (shown < itemTypeGroups.size() && itemTypeGroups[shown])
            itemTypeGroups[shown]->SetActive(true);
        if (left < items.size()) items[left].selectedItemID = items[left].equipedItemID;
        items[shown].selectedItemID = items[shown].equipedItemID;
        if (left < itemTypeSwitches.size() && itemTypeSwitches[left]) {
            itemTypeSwitches[left]->transform()->SetAsFirstSibling();
            itemTypeSwitches[left]->setSprite(switchOffSpr);
        }
        if (shown < itemTypeSwitches.size() && itemTypeSwitches[shown]) {
            // Later siblings are drawn over earlier ones, so the lit tab lies on top of its
            // neighbours.
            itemTypeSwitches[shown]->transform()->SetAsLastSibling();
            itemTypeSwitches[shown]->setSprite(switchOnSpr);
        }
    }
    currentItemTypeID = typeID;
    UpdateData();
}

void OutfitCanvasManager::HandleItemClick(int itemID, OutfitItemButton* /*button*/) {
    // Before the stored states are read, a click would store a shop of nothing owned.
    if (!initialized) Initialize();
    OutfitItemData* item = GetItem(itemID);
    if (!item) {
        Log::Warning("OutfitCanvasManager: no outfit item " + std::to_string(itemID));
        return;
    }
    // TypeOf is a valid index here because GetItem has found the item.
    items[static_cast<std::size_t>(TypeOf(itemID))].selectedItemID = itemID;
    if (item->state == OutfitItemPurchaseState::unlocked) {
        // An owned item is put on by the click itself. A locked one, or the one already worn, is
        // just selected and shown.
        Wear(itemID);
        return;
    }
    // Not UpdateData: its reload would set the selection back to the worn item, and a locked item
    // could never be previewed.
    UpdateGraphics();
    UpdateStickmanModel();
}

// Needs the id of an existing, owned item, since the result of GetItem is used without a test. The
// old item is marked first, so wearing the same item again still ends as equiped.
void OutfitCanvasManager::Wear(int itemID) {
    OutfitItemTypeData& type = items[static_cast<std::size_t>(TypeOf(itemID))];
    if (OutfitItemData* worn = GetItem(type.equipedItemID))
        worn->state = OutfitItemPurchaseState::unlocked;
    GetItem(itemID)->state = OutfitItemPurchaseState::equiped;
    type.equipedItemID = type.selectedItemID = itemID;
    // Saved before UpdateData, which reloads the states and would otherwise undo the change.
    SaveData();
    UpdateData();
}

// Acts on the selected item of the open type: a worn one needs nothing, an owned one is put on,
// and a locked one leads to a question whose "Yes" calls Buy.
void OutfitCanvasManager::PurchaseSelectedItem() {
    if (!initialized) Initialize();
    if (currentItemTypeID < 0 || currentItemTypeID >= static_cast<int>(items.size())) return;
    const int selected = items[static_cast<std::size_t>(currentItemTypeID)].selectedItemID;
    OutfitItemData* item = GetItem(selected);
    if (!item || item->state == OutfitItemPurchaseState::equiped) return;
    if (item->state == OutfitItemPurchaseState::unlocked) {
        Wear(selected);
        return;
    }
    DialogWindow* dialog = DialogWindow::instance();
    // Coins equal to the price are enough.
    if (GameData::instance()->money() < item->price) {
        if (dialog) dialog->ShowDefaultNotification("Don't have enough money!", "OK", [] {});
        return;
    }
    if (!dialog) {
        Log::Warning("OutfitCanvasManager: no dialog window to ask about the purchase");
        return;
    }
    const std::string question = "Do you want to purchase " + item->outfitItemName + " for " +
                                 std::to_string(item->price) + "$ ?";
    // The answer can come after the shop is gone, which the Ref detects. The id is captured by
    // value, so the item named in the question is the one bought, whatever is selected by then.
    Ref<OutfitCanvasManager> self(this);
    dialog->ShowWindow(question,
                       {DialogButtonSettings{"No", dialog->defaultNoColor, [] {}},
                        DialogButtonSettings{"Yes", dialog->defaultYesColor, [self, selected] {
                                                 if (self) self->Buy(selected);
                                             }}});
}

void OutfitCanvasManager::Buy(int itemID) {
    OutfitItemData* item = GetItem(itemID);
    // Checked again at the answer: a second "Yes" finds the item equiped and takes no more coins.
    if (!item || item->state != OutfitItemPurchaseState::locked) return;
    GameData* data = GameData::instance();
    // The question may have waited while the coins changed.
    if (data->money() < item->price) {
        if (DialogWindow* dialog = DialogWindow::instance())
            dialog->ShowDefaultNotification("Don't have enough money!", "OK", [] {});
        return;
    }
    OutfitItemTypeData& type = items[static_cast<std::size_t>(TypeOf(itemID))];
    // Coins and item keys reach the file in one write: a kill keeps both or neither.
    GameData::ChangeTogether([&] {
        data->setMoney(data->money() - item->price);
        if (OutfitItemData* lastWorn = GetItem(type.equipedItemID))
            lastWorn->state = OutfitItemPurchaseState::unlocked;
        item->state = OutfitItemPurchaseState::equiped;
        type.equipedItemID = type.selectedItemID = itemID;
        SaveData();
    });
    // Waits until the writes are done, because it reads the states back from PlayerPrefs.
    UpdateData();
    UpdateMoneyText();
}

// Reads the states in memory, so LoadData must have filled them first. Id 203 fails for type 1
// even if item 203 is owned.
bool OutfitCanvasManager::IsWearable(int id, int typeIndex) {
    if (id < 0 || TypeOf(id) != typeIndex) return false;
    const OutfitItemData* item = GetItem(id);
    return item && item->state != OutfitItemPurchaseState::locked;
}

// Takes two passes: first the state of every item, then the worn choice of each type, whose check
// by IsWearable depends on those states.
void OutfitCanvasManager::LoadData() {
    for (OutfitItemTypeData& type : items) {
        for (std::size_t k = 0; k < type.itemsData.size(); ++k) {
            OutfitItemData& item = type.itemsData[k];
            const int stored = PlayerPrefs::GetInt(ItemKey(item.outfitItemID), 0);
            if (stored < 0 || stored > 2) {
                Log::Warning("OutfitCanvasManager: \"" + ItemKey(item.outfitItemID) + "\" holds " +
                             std::to_string(stored) +
                             ", which is no purchase state; the item counts as not bought");
                item.state = OutfitItemPurchaseState::locked;
            } else {
                item.state = static_cast<OutfitItemPurchaseState>(stored);
            }
            // Only the stored choice below is worn; an old "worn" mark only says it is owned.
            if (item.state == OutfitItemPurchaseState::equiped)
                item.state = OutfitItemPurchaseState::unlocked;
            // The first item of a type is its empty choice and counts as owned without a purchase.
            // The max relies on locked being the lowest state.
            if (k == 0) item.state = std::max(item.state, OutfitItemPurchaseState::unlocked);
        }
    }
    for (std::size_t p = 0; p < items.size(); ++p) {
        const int typeIndex = static_cast<int>(p);
        const int empty = typeIndex * itemsPerType;
        // A type with nothing stored falls back to its index 0, for instance 200 for type 2.
        int id = PlayerPrefs::GetInt(WornKey(typeIndex), empty);
        if (!IsWearable(id, typeIndex)) {
            Log::Warning("OutfitCanvasManager: \"" + WornKey(typeIndex) + "\" holds " +
                         std::to_string(id) +
                         ", which is no owned item of that type; nothing of it is worn");
            id = empty;
        }
        items[p].equipedItemID = items[p].selectedItemID = id;
        if (OutfitItemData* worn = GetItem(id)) worn->state = OutfitItemPurchaseState::equiped;
    }
    // Must follow the loop above: the totals are taken from the selected items, and at this point
    // each selection equals the worn item. After a preview click they would include something not
    // bought.
    SetPlayerOutfitProperties();
}

// Writes the states of all items, not just changed ones, so they must have been loaded before. The
// worn ids go under their own keys, which decide what LoadData treats as worn.
void OutfitCanvasManager::SaveData() {
    for (const OutfitItemTypeData& type : items)
        for (const OutfitItemData& item : type.itemsData)
            PlayerPrefs::SetInt(ItemKey(item.outfitItemID), static_cast<int>(item.state));
    for (std::size_t p = 0; p < items.size(); ++p)
        PlayerPrefs::SetInt(WornKey(static_cast<int>(p)), items[p].equipedItemID);
    PlayerPrefs::Save();
}

// Redraws the open type's buttons, then the details of its selected item, then the totals over all
// types. Without a selected item it stops after the buttons.
void OutfitCanvasManager::UpdateGraphics() {
    if (currentItemTypeID < 0 || currentItemTypeID >= static_cast<int>(items.size())) return;
    OutfitItemTypeData& type = items[static_cast<std::size_t>(currentItemTypeID)];
    for (const OutfitItemData& item : type.itemsData) {
        OutfitItemButton* button = GetButton(item.outfitItemID);
        if (!button) continue;
        // The cast needs both enums to number their states alike.
        button->SetButtonState(static_cast<OutfitItemButtonState>(item.state));
        button->SetPrice(std::to_string(item.price));
    }
    const OutfitItemData* selected = GetItem(type.selectedItemID);
    if (!selected) return;
    for (const OutfitSerializableFloatProperty& property : selected->properties)
        for (const Ref<OutfitPropertyDisplayer>& displayer : propertyDisplayers)
            if (displayer && displayer->PropertyName() == property.GetPropertyName()) {
                displayer->SetPropertyValue(property.GetValue());
                break;
            }
    const Totals current = CalculateCurrentItemsProperties();
    // Shows the selected items as a share of the best possible sum: 0.4 of a maximum of 0.8 fills
    // half the bar. A maximum of zero or less shows an empty bar and avoids the division.
    for (std::size_t j = 0; j < totalPropertyDisplayers.size() && j < current.size(); ++j)
        if (totalPropertyDisplayers[j])
            totalPropertyDisplayers[j]->SetPropertyValue(
                maxPropertyValues[j] > 0.0f ? current[j] / maxPropertyValues[j] : 0.0f);
    if (itemNameText) itemNameText->setText(selected->outfitItemName);
    const bool owned = selected->state != OutfitItemPurchaseState::locked;
    if (itemPriceText) itemPriceText->setText(owned ? "unlocked" : std::to_string(selected->price));
    if (lockedItemBuyButton) lockedItemBuyButton->SetActive(!owned);
    if (unlockedItemBuyButton) unlockedItemBuyButton->SetActive(owned);
    UpdateMoneyText();
}

void OutfitCanvasManager::UpdateMoneyText() {
    if (moneyText) moneyText->setText(GameData::instance()->GetFormatedMoneyText());
}

// Dresses the preview in the selected items, bought or not. The old pieces come off first, so
// repeated clicks do not stack copies.
void OutfitCanvasManager::UpdateStickmanModel() {
    ClearStickmanModel();
    StickmanAnimationController* figure = animationController.get();
    if (!figure) return;
    currentModelEquipedItems.assign(items.size(), nullptr);
    for (std::size_t p = 0; p < items.size(); ++p) {
        const OutfitItemData* item = GetItem(items[p].selectedItemID);
        // Index 0 is the empty choice and puts nothing on, even if it has a prefab.
        if (!item || IndexOf(item->outfitItemID) == 0 || !item->outfitPrefab) continue;
        GameObject* copy = Instantiate(item->outfitPrefab.get());
        OutfitItem* piece = copy->GetComponent<OutfitItem>();
        if (!piece) {
            Log::Warning("OutfitCanvasManager: the template of \"" + item->outfitItemName +
                         "\" carries no outfit item");
            DestroyImmediate(copy);
            continue;
        }
        piece->Equip(EquipTargetType::animation_model, figure);
        currentModelEquipedItems[p] = piece;
    }
}

void OutfitCanvasManager::ClearStickmanModel() {
    for (Ref<OutfitItem>& piece : currentModelEquipedItems) {
        if (piece) piece->Unequip();
        // The slot is cleared and kept, so the list still has one place per type.
        piece = nullptr;
    }
}

// Maps 203 to items[2].itemsData[3], so an item's place in its list must match its id. Returns
// null for a negative id, an unknown type or an index past the end. The pointer goes into the list
// itself and lasts until that list is resized.
OutfitItemData* OutfitCanvasManager::GetItem(int id) {
    if (id < 0) return nullptr;
    const std::size_t type = static_cast<std::size_t>(TypeOf(id));
    const std::size_t index = static_cast<std::size_t>(IndexOf(id));
    if (type >= items.size() || index >= items[type].itemsData.size()) return nullptr;
    return &items[type].itemsData[index];
}

OutfitItemButton* OutfitCanvasManager::GetButton(int id) const {
    for (const Ref<OutfitItemButton>& button : outfitItemButtons)
        if (button && button->itemID == id) return button.get();
    return nullptr;
}

// Reads the stored choice and not the selection, so an item that is just being previewed never
// reaches the player. The result holds templates, which the caller has to instantiate.
std::vector<GameObject*> OutfitCanvasManager::PlayerCurrentEquipedItems() {
    std::vector<GameObject*> templates;
    for (std::size_t p = 0; p < items.size(); ++p) {
        const int typeIndex = static_cast<int>(p);
        const int id = PlayerPrefs::GetInt(WornKey(typeIndex), typeIndex * itemsPerType);
        // Drops the empty choice and also negative ids, whose remainder is zero or below.
        if (IndexOf(id) <= 0) continue;
        // The stored choice is checked as loading checks it: a bad or unowned id wears
        // nothing rather than an item that was never bought.
        const int stored = PlayerPrefs::GetInt(ItemKey(id), 0);
        const OutfitItemData* item = id >= 0 && TypeOf(id) == typeIndex ? GetItem(id) : nullptr;
        if (!item || stored < 1 || stored > 2 || !item->outfitPrefab) continue;
        templates.push_back(item->outfitPrefab.get());
    }
    return templates;
}

// Sums the properties of the selected items by position: entry j of each item adds to total j.
// Properties beyond the size of Totals are ignored.
OutfitCanvasManager::Totals OutfitCanvasManager::CalculateCurrentItemsProperties() const {
    Totals totals{};
    for (const OutfitItemTypeData& type : items) {
        const int index = IndexOf(type.selectedItemID);
        if (type.selectedItemID < 0 || index >= static_cast<int>(type.itemsData.size())) continue;
        const auto& properties = type.itemsData[static_cast<std::size_t>(index)].properties;
        for (std::size_t j = 0; j < properties.size() && j < totals.size(); ++j)
            totals[j] += properties[j].GetValue();
    }
    return totals;
}

// Adds up each type's best value for every property on its own. Two types offering 0.1 or 0.3 and
// 0.2 or 0.5 give 0.8. The best items may differ from property to property, so one outfit need not
// reach all maxima at once.
OutfitCanvasManager::Totals OutfitCanvasManager::CalculateMaxPropertyValues() const {
    Totals totals{};
    for (const OutfitItemTypeData& type : items) {
        for (std::size_t j = 0; j < totals.size(); ++j) {
            // A type without items adds nothing rather than the lowest float.
            float best = type.itemsData.empty() ? 0.0f : std::numeric_limits<float>::lowest();
            for (const OutfitItemData& item : type.itemsData)
                best = std::max(best,
                                j < item.properties.size() ? item.properties[j].GetValue() : 0.0f);
            totals[j] += best;
        }
    }
    return totals;
}

// The position must lie within Totals. The maximum is worked out here and not taken from
// maxPropertyValues, so the result does not depend on Initialize having run.
float OutfitCanvasManager::Percent(int position) const {
    const std::size_t j = static_cast<std::size_t>(position);
    const float max = CalculateMaxPropertyValues()[j];
    // Written as a negation so that a NaN maximum also gives 0.
    if (!(max > 0.0f)) return 0.0f;
    return std::clamp(CalculateCurrentItemsProperties()[j] / max, 0.0f, 1.0f);
}

// The positions are fixed by the order of each item's property list: 0 bullet protection, 1
// collision protection, 2 weight, 3 agility. Reordering the lists in the data would swap these
// meanings.
float OutfitCanvasManager::GetBulletProtectionPercent() const {
    return Percent(0);
}
float OutfitCanvasManager::GetCollisionProtectionPercent() const {
    return Percent(1);
}
float OutfitCanvasManager::GetAgilityPercent() const {
    return Percent(3);
}

// Maps the type index to the weight of the worn item, not the selected one. A type whose worn item
// is missing or has fewer than three properties gets no entry.
std::map<int, float> OutfitCanvasManager::GetWeights() const {
    std::map<int, float> weights;
    for (std::size_t p = 0; p < items.size(); ++p) {
        const int index = IndexOf(items[p].equipedItemID);
        if (items[p].equipedItemID < 0 || index >= static_cast<int>(items[p].itemsData.size()))
            continue;
        const auto& properties = items[p].itemsData[static_cast<std::size_t>(index)].properties;
        if (properties.size() > 2) weights[static_cast<int>(p)] = properties[2].GetValue();
    }
    return weights;
}

void OutfitCanvasManager::SetPlayerOutfitProperties() {
    StickmanPlayer* player = StickmanPlayer::instance();
    if (!player) return;
    // These are fractions from 0 to 1, despite the names.
    player->bulletDamageOutfitProtectionPercent = GetBulletProtectionPercent();
    player->collisionDamageOutfitProtectionPercent = GetCollisionProtectionPercent();
    player->agilityPercent = GetAgilityPercent();
}

// Counts through all types in one run: if the first type has three items, order 4 is the second
// item of the next type. A negative or too large order gives a default item, and the result is a
// copy, so changing it leaves the shop as it was.
OutfitItemData OutfitCanvasManager::GetItemByOrder(int orderID) const {
    int running = 0;
    for (const OutfitItemTypeData& type : items)
        for (const OutfitItemData& item : type.itemsData)
            if (running++ == orderID) return item;
    return OutfitItemData{};
}
