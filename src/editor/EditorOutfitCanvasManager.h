#pragma once

#include "outfit/OutfitCanvasManager.h"

// The outfit shop of the editor's test play, made from the editor's variant of the shop.
class EditorOutfitCanvasManager : public OutfitCanvasManager {
public:
    static constexpr const char* editorPrefabPath = "Editor/EditorOutfitCanvas";

    // The scene's shop, made from the editor's prefab under the display when there is none.
    static OutfitCanvasManager* InScene();
};
