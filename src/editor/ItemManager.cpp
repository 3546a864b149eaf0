/*
 * Builds the row of palette buttons and turns pointer input into placed, selected and removed
 * items. While a world is edited and the pointer is off the UI, each frame runs PlacingStep and
 * then SelectingStep, which share the current selection. New and loaded items both pass through
 * ItemPrefabHolder::OnInit, which calls back into SaveItem, so the open world's records follow
 * what is placed. Start subscribes to the UI controller, whose events bring the open world and the
 * editor state; ChangeState passes the state on to the holders.
 */
#include "editor/ItemManager.h"

#include <algorithm>

#include "editor/DataManager.h"
#include "editor/EditorUIController.h"
#include "editor/ItemButton.h"
#include "editor/ItemPrefabHolder.h"
#include "editor/ItemSO.h"
#include "editor/LevelEditorCamera.h"
#include "editor/WorldMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

void ItemManager::Start() {
    isTouchingScreen = false;
    screenTouchTimer = 0.0f;
    // An empty palette leaves no current item, and SpawnItem then places nothing.
    currentItem = itemSOArray.empty() ? nullptr : itemSOArray.front().get();
    if (levelEditorCamera) {
        // The camera's old position becomes the bottom-left corner of its view.
        float size = levelEditorCamera->orthographicSize();
        Transform* t = levelEditorCamera->transform();
        // With size 5 and aspect 1.5 the camera moves 7.5 right and 5 up, half the view's width
        // and height.
        t->setPosition(t->position() + glm::vec3(size * levelEditorCamera->aspect(), size, 0.0f));
    }
    for (const Ref<ItemSO>& item : itemSOArray) {
        if (!itemButtonPrefab || !itemButtonContainer) break;
        GameObject* object = Instantiate(itemButtonPrefab.get(), itemButtonContainer.get());
        object->setName("Item" + (item ? item->itemName : std::string()));
        // One row, in palette order.
        if (auto* rect = object->GetComponent<RectTransform>())
            rect->setAnchoredPosition(
                {static_cast<float>(buttons_.size()) * (rect->sizeDelta().x + paletteGap), 0.0f});
        object->SetActive(true);
        auto* button = object->GetComponent<ItemButton>();
        if (button) {
            button->OnInit(item.get());
            // The count sets the next button's offset: at width 100 and gap 16 they stand at 0,
            // 116 and 232.
            buttons_.push_back(button);
        }
        // The callback outlives this loop, so it keeps refs of its own and tests the manager's
        // before using it.
        Ref<ItemSO> chosen = item;
        Ref<ItemManager> self(this);
        if (auto* press = object->GetComponent<Button>())
            press->onClick().AddListener(Callback<>::From([self, chosen] {
                if (self) self->ChooseItem(chosen.get());
            }));
    }
    // Comes after the loop, since it marks only the buttons already in buttons_.
    HighlightCurrentItem();
    EditorUIController* ui = EditorUIController::instance();
    ui->updateCurrentWorld.Subscribe(this, &ItemManager::OnUpdateCurrentWorld);
    ui->changeEditorState.Subscribe(this, &ItemManager::ChangeState);
    listening_ = true;
}

void ItemManager::OnDestroy() {
    // The flag is set at the end of Start, so a manager destroyed before that has nothing to
    // unsubscribe.
    if (listening_ && EditorUIController::m_Instance) {
        EditorUIController::m_Instance->updateCurrentWorld.Unsubscribe(
            this, &ItemManager::OnUpdateCurrentWorld);
        EditorUIController::m_Instance->changeEditorState.Unsubscribe(this,
                                                                      &ItemManager::ChangeState);
    }
    KestrinSingleton<ItemManager>::OnDestroy();
}

void ItemManager::Update() {
    if (currentState != EditorState::LevelEditor) return;
    if (EventSystem::IsPointerOverUI()) {
        // A press that ends on a button is no tap, and must not count into the next one.
        if (Input::GetMouseButtonUp(0)) {
            isTouchingScreen = false;
            screenTouchTimer = 0.0f;
        }
        return;
    }
    // Placing must come first. A tap on empty space with an item selected places nothing and then
    // deselects; in the other order the selection would already be gone and the same tap would
    // also place an item.
    PlacingStep();
    SelectingStep();
}

glm::vec3 ItemManager::PointerWorldPosition() const {
    if (!levelEditorCamera) return glm::vec3(0.0f);
    glm::vec3 world = levelEditorCamera->ScreenToWorldPoint(Input::mousePosition());
    // Items are placed on the z = 0 plane, so the depth that comes from the camera is dropped.
    world.z = 0.0f;
    return world;
}

void ItemManager::PlacingStep() {
    EditorUIController* ui = EditorUIController::m_Instance.get();
    if (ui && ui->isMenu) return;
    // Real time: a slow motion left over from test play must not turn taps into holds.
    if (Input::GetMouseButtonDown(0)) {
        isTouchingScreen = true;
        screenTouchTimer += Time::unscaledDeltaTime();
    } else if (isTouchingScreen) {
        // The release frame counts too. At 0.02 s a frame, a release five frames after the press
        // gives 0.12, a tap; seven frames after gives 0.16, a hold.
        screenTouchTimer += Time::unscaledDeltaTime();
    }
    if (!Input::GetMouseButtonUp(0)) return;
    // Kept before the reset: a press that began over the UI never set the flag, so its release on
    // the world places nothing.
    bool wasTouching = isTouchingScreen;
    isTouchingScreen = false;
    if (wasTouching && screenTouchTimer < tapSeconds && !currentItemPrefabHolder) {
        glm::vec3 at = PointerWorldPosition();
        SpawnItem(currentItem.get(), at.x, at.y);
    }
    screenTouchTimer = 0.0f;
}

void ItemManager::SelectingStep() {
    glm::vec3 at = PointerWorldPosition();
    // A small box instead of a point, so a press just beside an item's edge still finds it.
    Collider2D* hit =
        Physics2D::OverlapBox(glm::vec2(at), glm::vec2(pickBoxSize), 0.0f, itemSpriteLayer);
    // The collider may sit on a child, so the search climbs to the holder above it.
    ItemPrefabHolder* holder =
        hit ? hit->gameObject()->GetComponentInParent<ItemPrefabHolder>() : nullptr;
    if (Input::GetMouseButtonDown(0) && holder && holder != currentItemPrefabHolder.get())
        Select(holder);
    // A release over an item keeps the selection, so an item stays selected after it is dragged.
    if (Input::GetMouseButtonUp(0) && !hit) Select(nullptr);
}

void ItemManager::Select(ItemPrefabHolder* holder) {
    // Deselecting the old holder first also saves a drag it has not yet written.
    if (currentItemPrefabHolder && currentItemPrefabHolder.get() != holder)
        currentItemPrefabHolder->SetSelected(false);
    currentItemPrefabHolder = holder;
    if (holder) holder->SetSelected(true);
    if (LevelEditorCamera* pan = editorCameraControl()) pan->SetPanable(holder == nullptr);
}

LevelEditorCamera* ItemManager::editorCameraControl() const {
    return levelEditorCamera ? levelEditorCamera->gameObject()->GetComponent<LevelEditorCamera>()
                             : nullptr;
}

void ItemManager::ChooseItem(ItemSO* item) {
    currentItem = item;
    HighlightCurrentItem();
}

void ItemManager::HighlightCurrentItem() {
    for (const Ref<ItemButton>& button : buttons_)
        if (button) button->SetHighlighted(button->itemSO.get() == currentItem.get());
}

ItemPrefabHolder* ItemManager::SpawnItem(ItemSO* item, float x, float y) {
    if (!item || !itemPrefabHolder) return nullptr;
    GameObject* object = Instantiate(itemPrefabHolder.get(), glm::vec3(x, y, 0.0f),
                                     glm::quat(1, 0, 0, 0), itemContainer.get());
    object->SetActive(true);
    auto* holder = object->GetComponent<ItemPrefabHolder>();
    // With no record passed, the holder makes a new one from its position and hands it to
    // SaveItem, which adds it to the open world.
    if (holder) holder->OnInit(item, levelEditorCamera.get(), nullptr);
    return holder;
}

// Places a holder for each record whose kind the palette has. The holder gets the record itself,
// so later drags update the entry already in the list.
void ItemManager::LoadSaveItem(Transform* container) {
    // A copy: OnInit hands each record back to SaveItem, which must find it already there.
    std::vector<std::shared_ptr<::SaveItem>> records = DataManager::instance()->LoadItemList();
    for (const auto& record : records) {
        ItemSO* item = ItemFor(record->itemType);
        if (!item) {
            Log::Warning("The palette has no item of type " + ItemDataTypeName(record->itemType) +
                         "; the saved item is kept but not shown");
            continue;
        }
        GameObject* object = Instantiate(itemPrefabHolder.get(), record->itemPosition,
                                         glm::quat(1, 0, 0, 0), container);
        object->SetActive(true);
        if (auto* holder = object->GetComponent<ItemPrefabHolder>())
            holder->OnInit(item, levelEditorCamera.get(), record);
    }
}

ItemSO* ItemManager::ItemFor(ItemDataType type) const {
    // The first match wins when two palette items share a kind; empty entries are skipped.
    for (const Ref<ItemSO>& item : itemSOArray)
        if (item && item->itemDataType == type) return item.get();
    return nullptr;
}

void ItemManager::SaveItem(const std::shared_ptr<::SaveItem>& record) {
    DataManager* data = DataManager::instance();
    if (!data->currentSaveWorld || !record) return;
    auto& items = data->currentSaveWorld->saveItems;
    // Records are compared by pointer, not by content: two boxes on the same spot stay two
    // entries, while an item dragged three times stays one.
    bool isNew = std::find(items.begin(), items.end(), record) == items.end();
    if (isNew) items.push_back(record);
    // Written for known records as well, since a drag changes the position inside a record already
    // listed.
    data->UpdateWorldList();
}

void ItemManager::RemoveItem() {
    ItemPrefabHolder* holder = currentItemPrefabHolder.get();
    if (!holder) return;
    DataManager* data = DataManager::instance();
    if (data->currentSaveWorld) {
        auto& items = data->currentSaveWorld->saveItems;
        auto it = std::find(items.begin(), items.end(), holder->currentSaveItem);
        if (it != items.end()) items.erase(it);
    }
    // Unsubscribes at once, so no state change reaches the holder whenever Destroy takes effect.
    holder->OnDespawn();
    // Cleared directly, not through Select(nullptr): that would call SetSelected(false), and an
    // unsaved drag would then put the record just erased back into the list.
    currentItemPrefabHolder = nullptr;
    Destroy(holder->gameObject());
    data->UpdateWorldList();
    // Select was bypassed, so the camera is freed here.
    if (LevelEditorCamera* pan = editorCameraControl()) pan->SetPanable(true);
}

void ItemManager::OnUpdateCurrentWorld(WorldMap* world) {
    // Items spawned from now on become children of the open world; with no world they get no
    // parent.
    itemContainer = world ? world->transform() : nullptr;
}

void ItemManager::ChangeState(EditorState state) {
    currentState = state;
    // Test play starts with nothing selected: no drag, and the camera free again after it.
    if (state == EditorState::Gameplay) {
        // Must precede the event below: it saves an unfinished drag before the holders switch to
        // their live objects.
        Select(nullptr);
        isTouchingScreen = false;
        screenTouchTimer = 0.0f;
    }
    changeItemPrefabHolderState.Invoke(state);
    if (levelEditorCamera) levelEditorCamera->setEnabled(state == EditorState::LevelEditor);
}
