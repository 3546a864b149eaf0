#include "editor/ItemPrefabHolder.h"

#include "editor/ItemManager.h"
#include "editor/ItemSO.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

void ItemPrefabHolder::OnInit(ItemSO* item, Camera* editorCamera,
                              std::shared_ptr<SaveItem> record) {
    ItemManager::instance()->changeItemPrefabHolderState.Subscribe(this,
                                                                   &ItemPrefabHolder::ChangeState);
    listening_ = true;
    itemSO = item;
    camera = editorCamera;
    selected = false;
    RebuildLiveItem();
    if (itemSprite && item)
        if (auto* sprite = itemSprite->GetComponent<SpriteRenderer>())
            sprite->setSprite(item->itemSprite);
    currentSaveItem = record ? std::move(record) : std::make_shared<SaveItem>();
    currentSaveItem->itemPosition = transform()->position();
    if (item) currentSaveItem->itemType = item->itemDataType;
    ItemManager::instance()->SaveItem(currentSaveItem);
    ChangeState(EditorState::LevelEditor);
}

void ItemPrefabHolder::OnDespawn() {
    if (listening_ && ItemManager::m_Instance)
        ItemManager::m_Instance->changeItemPrefabHolderState.Unsubscribe(
            this, &ItemPrefabHolder::ChangeState);
    listening_ = false;
}

void ItemPrefabHolder::OnDestroy() {
    OnDespawn();
}

void ItemPrefabHolder::SetSelected(bool value) {
    // A drag ends with the selection as well as with the release.
    if (!value) SaveIfMoved();
    // The press that selects starts the drag from where the pointer is, not from where an
    // earlier drag ended.
    if (value && !selected) dragOrigin = PointerWorldPosition();
    selected = value;
    if (itemSprite)
        if (auto* sprite = itemSprite->GetComponent<SpriteRenderer>())
            sprite->setColor(value ? Color(1.0f, 0.5f, 0.5f, 1.0f) : Color(1.0f, 1.0f, 1.0f, 1.0f));
}

void ItemPrefabHolder::RebuildLiveItem() {
    // Test play always starts from the template: a barrel that blew up comes back, and a box
    // keeps no speed from the last run.
    if (itemPrefab) Destroy(itemPrefab.get());
    itemPrefab = nullptr;
    if (!itemSO || !itemSO->itemPrefab) return;
    GameObject* live = Instantiate(itemSO->itemPrefab.get(), transform());
    live->SetActive(false);
    itemPrefab = live;
}

void ItemPrefabHolder::ChangeState(EditorState state) {
    if (!gameObject() || !gameObject()->live()) return;
    // Only the open world plays; the hidden ones stay as they were edited.
    if (state == EditorState::Gameplay && !gameObject()->activeInHierarchy()) return;
    currentState = state;
    if (state == EditorState::LevelEditor) {
        if (itemPrefab) itemPrefab->SetActive(false);
        if (itemSprite) itemSprite->SetActive(true);
        return;
    }
    RebuildLiveItem();
    if (itemPrefab && itemSprite) {
        Transform* live = itemPrefab->transform();
        Transform* sprite = itemSprite->transform();
        live->setPosition(sprite->position());
        live->setRotation(sprite->rotation());
        live->setLocalScale(sprite->localScale());
        itemPrefab->SetActive(true);
    }
    if (itemSprite) itemSprite->SetActive(false);
}

void ItemPrefabHolder::OnEnable() {
    selected = false;
}

glm::vec3 ItemPrefabHolder::PointerWorldPosition() const {
    if (!camera) return glm::vec3(0.0f);
    glm::vec3 world = camera->ScreenToWorldPoint(Input::mousePosition());
    world.z = 0.0f;
    return world;
}

void ItemPrefabHolder::Update() {
    moveDifference = glm::vec3(0.0f);
    if (!selected || currentState != EditorState::LevelEditor) return;
    if (Input::GetMouseButtonDown(0)) {
        dragOrigin = PointerWorldPosition();
        moveDifference = glm::vec3(0.0f);
    } else if (Input::GetMouseButton(0)) {
        glm::vec3 pointer = PointerWorldPosition();
        moveDifference = dragOrigin - pointer;
        dragOrigin = pointer;
        // A finger lifted and put down elsewhere reads as one huge step: not a drag.
        if (glm::dot(moveDifference, moveDifference) > maxDragStepSquared)
            moveDifference = glm::vec3(0.0f);
    }
    if (moveDifference != glm::vec3(0.0f)) {
        transform()->setPosition(transform()->position() - moveDifference);
        if (currentSaveItem) currentSaveItem->itemPosition = transform()->position();
        moved_ = true;
    }
    // The list is written once, when the drag ends, not on every frame of it.
    if (Input::GetMouseButtonUp(0)) SaveIfMoved();
}

void ItemPrefabHolder::SaveIfMoved() {
    if (!moved_) return;
    moved_ = false;
    if (currentSaveItem) currentSaveItem->itemPosition = transform()->position();
    if (ItemManager* manager = ItemManager::m_Instance.get()) manager->SaveItem(currentSaveItem);
}
