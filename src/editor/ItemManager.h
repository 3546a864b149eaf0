#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "editor/EditorState.h"
#include "editor/ItemButton.h"
#include "editor/ItemPrefabHolder.h"
#include "editor/ItemSO.h"
#include "editor/LevelEditorCamera.h"
#include "editor/SaveItem.h"
#include "editor/WorldMap.h"
#include "game/KestrinSingleton.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/scene/Layers.h"

// The palette and the pointer while a world is edited: a tap places the current item, a
// press on an item selects it (and stops the camera), a release on empty space deselects.
class ItemManager : public KestrinSingleton<ItemManager> {
public:
    // A press shorter than this (in real seconds, whatever slow motion is doing) is a tap.
    static constexpr float tapSeconds = 0.15f;
    static constexpr float pickBoxSize = 0.2f;
    static constexpr float paletteGap = 16.0f;

    Ref<GameObject> itemButtonPrefab;
    Ref<Transform> itemButtonContainer;
    std::vector<Ref<ItemSO>> itemSOArray;
    Ref<Camera> levelEditorCamera;
    Ref<Transform> itemContainer;
    Ref<GameObject> itemPrefabHolder;
    Event<EditorState> changeItemPrefabHolderState;
    LayerMask itemSpriteLayer;
    Ref<ItemSO> currentItem;
    bool isTouchingScreen = false;
    float screenTouchTimer = 0.0f;
    Ref<ItemPrefabHolder> currentItemPrefabHolder;
    EditorState currentState = EditorState::LevelEditor;

    template <class V>
    void Fields(V& v) {
        v("itemButtonPrefab", itemButtonPrefab);
        v("itemButtonContainer", itemButtonContainer);
        v("itemSOArray", itemSOArray);
        v("levelEditorCamera", levelEditorCamera);
        v("itemContainer", itemContainer);
        v("itemPrefabHolder", itemPrefabHolder);
        v("itemSpriteLayer", itemSpriteLayer);
    }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ChooseItem(ItemSO* item);
    ItemPrefabHolder* SpawnItem(ItemSO* item, float x, float y);
    void LoadSaveItem(Transform* container);
    // Adds the record to the open world if it is new there, then writes the world list.
    void SaveItem(const std::shared_ptr<::SaveItem>& record);
    void RemoveItem();
    void OnUpdateCurrentWorld(WorldMap* world);
    void ChangeState(EditorState state);
    bool IsState(EditorState state) const { return currentState == state; }

    // The palette item that stands for a saved kind (null when the palette has none).
    ItemSO* ItemFor(ItemDataType type) const;
    // The selection changes through here, so the camera pans exactly while none is selected.
    void Select(ItemPrefabHolder* holder);

private:
    void PlacingStep();
    void SelectingStep();
    glm::vec3 PointerWorldPosition() const;
    LevelEditorCamera* editorCameraControl() const;
    void HighlightCurrentItem();
    std::vector<Ref<ItemButton>> buttons_;
    bool listening_ = false;
};
