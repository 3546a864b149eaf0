/*
 * Dresses the physics figure at launch when this holder sits on the figure the editor controller
 * plays, and directs the base class's shop lookup to the editor's shop.
 */
#include "editor/EditorEquipmentPlayerHolder.h"

#include "editor/EditorControllerBase.h"
#include "editor/EditorOutfitCanvasManager.h"
#include "editor/EditorStickmanPlayer.h"
#include "platform/core/GameObject.h"

void EditorEquipmentPlayerHolder::OnPlayerJump() {
    EditorControllerBase* controller = EditorControllerBase::instance();
    EditorStickmanPlayer* player = controller ? controller->editorPlayer() : nullptr;
    if (!player || player->gameObject() != gameObject()) return;
    // The player's own physics controller is preferred; the holder's field is the fallback.
    StickmanPhysicsController* physics = player->physicsController();
    EquipOutfitItems(EquipTargetType::physics_model, physics ? physics : physicsController.get());
}

OutfitCanvasManager* EditorEquipmentPlayerHolder::SceneOutfitShop() {
    return EditorOutfitCanvasManager::InScene();
}
