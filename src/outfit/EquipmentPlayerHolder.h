#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "outfit/EquipTargetType.h"
#include "outfit/OutfitItem.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "player/IPlayerEquipmentHolder.h"
#include "stickman/StickmanAnimationController.h"
#include "stickman/StickmanPhysicsController.h"

class IStickmanSkeletonHolder;
class OutfitCanvasManager;

// Dresses the player's two skeletons in the stored outfit: the animated one while the figure
// stands, the ragdoll once it is launched. One on the player figure.
class EquipmentPlayerHolder : public Component, public IPlayerEquipmentHolder {
public:
    Ref<StickmanPhysicsController> physicsController;
    Ref<StickmanAnimationController> animationController;
    // Skeleton to the pieces worn on it.
    std::map<IStickmanSkeletonHolder*, std::vector<Ref<OutfitItem>>> currentEquipedItems;

    template <class V>
    void Fields(V& v) {
        v("physicsController", physicsController);
        v("animationController", animationController);
    }

    // Registers the ragdoll's dressing for the launch, and makes sure the scene has the outfit
    // shop that keeps the choice.
    void Awake() override;
    // A figure with no player to launch it (the menu's) is a ragdoll from its first frame.
    void Start() override;
    void OnDestroy() override;

    void EquipAnimationController() override;
    // Dresses the launched player's ragdoll.
    virtual void OnPlayerJump();
    void EquipOutfitItems(EquipTargetType targetType, IStickmanSkeletonHolder* holder);
    void ClearStickman(IStickmanSkeletonHolder* holder);
    void LevelReset() override;
    // Dresses the ragdoll in the stored choice now, for a figure that is never launched.
    void EquipLiveRagdoll();

    // The pieces worn on `holder` now; empty when it wears nothing.
    std::vector<OutfitItem*> ItemsOn(IStickmanSkeletonHolder* holder) const;

protected:
    // The scene's outfit shop, made when the scene has none.
    virtual OutfitCanvasManager* SceneOutfitShop();

private:
    std::uint32_t jumpEventID_ = 0;
};
