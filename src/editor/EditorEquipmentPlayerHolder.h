#pragma once

#include "outfit/EquipmentPlayerHolder.h"

// The equipment holder of an editor world's figure. Every world keeps its figure, and all of
// them hear the launch of a test play; only the figure the editor controller plays is dressed
// for it, once.
class EditorEquipmentPlayerHolder : public EquipmentPlayerHolder {
public:
    void OnPlayerJump() override;

protected:
    OutfitCanvasManager* SceneOutfitShop() override;
};
