#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "editor/EditorState.h"
#include "editor/ItemSO.h"
#include "editor/SaveItem.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

// One placed item: its editing sprite while the world is edited, its live object in test
// play, and the saved record of where it stands.
class ItemPrefabHolder : public Component {
public:
    static constexpr float maxDragStepSquared = 5.0f;

    Ref<GameObject> itemSprite;
    Ref<GameObject> itemPrefab;
    std::shared_ptr<SaveItem> currentSaveItem;
    EditorState currentState = EditorState::LevelEditor;
    Ref<ItemSO> itemSO;
    bool selected = false;
    Ref<Camera> camera;
    glm::vec3 dragOrigin{0.0f};
    glm::vec3 moveDifference{0.0f};

    template <class V>
    void Fields(V& v) {
        v("itemSprite", itemSprite);
    }

    void OnInit(ItemSO* item, Camera* editorCamera, std::shared_ptr<SaveItem> record);
    void OnDespawn();
    void SetSelected(bool selected);
    void ChangeState(EditorState state);

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // Whether a drag moved the item since it was last saved.
    bool movedSinceSave() const { return moved_; }

private:
    glm::vec3 PointerWorldPosition() const;
    void SaveIfMoved();
    void RebuildLiveItem();
    bool listening_ = false;
    bool moved_ = false;
};
