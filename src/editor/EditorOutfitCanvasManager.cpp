/*
 * Hands the editor prefab's path to the base class's lookup.
 */
#include "editor/EditorOutfitCanvasManager.h"

OutfitCanvasManager* EditorOutfitCanvasManager::InScene() {
    return OutfitCanvasManager::InScene(editorPrefabPath);
}
