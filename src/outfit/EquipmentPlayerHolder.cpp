/*
 * Puts copies of the stored outfit's pieces on a skeleton and remembers what each skeleton wears.
 * Awake gets the shop ready and subscribes to the start of gameplay, which dresses the ragdoll;
 * EquipAnimationController dresses the animated figure. Both paths end in EquipOutfitItems, which
 * asks the shop for templates, while ClearStickman takes pieces off. The methods share
 * currentEquipedItems, keyed by skeleton pointer.
 */
#include "outfit/EquipmentPlayerHolder.h"

#include "game/GameEvents.h"
#include "outfit/OutfitCanvasManager.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "player/StickmanPlayer.h"
#include "stickman/StickmanAnimationController.h"
#include "stickman/StickmanPhysicsController.h"

void EquipmentPlayerHolder::Awake() {
    currentEquipedItems.clear();
    GameEvents::RegisterEvent(GameEvent::on_start_gameplay,
                              GameAction::Bind(this, &EquipmentPlayerHolder::OnPlayerJump));
    // Read straight after the registration, before another can follow, because OnDestroy
    // unregisters by this ID.
    jumpEventID_ = GameEvents::lastEventID();
    SceneOutfitShop();
}

OutfitCanvasManager* EquipmentPlayerHolder::SceneOutfitShop() {
    return OutfitCanvasManager::InScene();
}

void EquipmentPlayerHolder::Start() {
    if (!StickmanPlayer::instance()) EquipLiveRagdoll();
}

void EquipmentPlayerHolder::EquipLiveRagdoll() {
    EquipOutfitItems(EquipTargetType::physics_model, physicsController.get());
}

void EquipmentPlayerHolder::OnDestroy() {
    // Zero stands for no registration, so a second call does nothing.
    if (jumpEventID_ != 0) GameEvents::UnregisterEvent(jumpEventID_);
    jumpEventID_ = 0;
}

void EquipmentPlayerHolder::EquipAnimationController() {
    // The player's controller is looked up once and kept. If there is none, the null holder makes
    // EquipOutfitItems return at once.
    if (!animationController)
        if (StickmanPlayer* player = StickmanPlayer::instance())
            animationController = player->animationController();
    EquipOutfitItems(EquipTargetType::animation_model, animationController.get());
}

void EquipmentPlayerHolder::OnPlayerJump() {
    StickmanPhysicsController* physics = nullptr;
    if (StickmanPlayer* player = StickmanPlayer::instance()) physics = player->physicsController();
    // The player's ragdoll comes first; this component's own reference is the fallback.
    if (!physics) physics = physicsController.get();
    EquipOutfitItems(EquipTargetType::physics_model, physics);
}

void EquipmentPlayerHolder::EquipOutfitItems(EquipTargetType targetType,
                                             IStickmanSkeletonHolder* holder) {
    if (!holder) return;
    // Old pieces come off before the shop is asked, so dressing twice does not double them, and a
    // skeleton ends up bare when the outfit is empty or no shop exists.
    if (currentEquipedItems.count(holder)) ClearStickman(holder);
    OutfitCanvasManager* shop = OutfitCanvasManager::instance();
    if (!shop) {
        Log::Warning("EquipmentPlayerHolder: the scene has no outfit shop to read the worn items");
        return;
    }
    std::vector<GameObject*> templates = shop->PlayerCurrentEquipedItems();
    if (templates.empty()) return;
    // The entry is created here, after the early returns, so a skeleton with an empty outfit gets
    // none.
    std::vector<Ref<OutfitItem>>& worn = currentEquipedItems[holder];
    for (GameObject* original : templates) {
        GameObject* copy = Instantiate(original);
        OutfitItem* item = copy->GetComponent<OutfitItem>();
        if (!item) {
            Log::Warning("EquipmentPlayerHolder: the template \"" + original->name() +
                         "\" carries no outfit item");
            // Without an OutfitItem the copy could be neither worn nor tracked, so it must not
            // stay in the scene.
            DestroyImmediate(copy);
            continue;
        }
        item->Equip(targetType, holder);
        worn.emplace_back(item);
    }
}

void EquipmentPlayerHolder::ClearStickman(IStickmanSkeletonHolder* holder) {
    auto it = currentEquipedItems.find(holder);
    if (it == currentEquipedItems.end()) return;
    // A piece may have been destroyed in the meantime; its Ref then tests false and is passed
    // over.
    for (Ref<OutfitItem>& item : it->second)
        if (item) item->Unequip();
    currentEquipedItems.erase(it);
}

// Undresses both skeletons and puts nothing back on; that is left to the next
// EquipAnimationController or launch.
void EquipmentPlayerHolder::LevelReset() {
    StickmanPhysicsController* physics = physicsController.get();
    StickmanAnimationController* animation = animationController.get();
    if (StickmanPlayer* player = StickmanPlayer::instance()) {
        if (!physics) physics = player->physicsController();
        if (!animation) animation = player->animationController();
    }
    // The ragdoll may have been dressed from the player's controller; both entries go.
    for (IStickmanSkeletonHolder* holder : {static_cast<IStickmanSkeletonHolder*>(physics),
                                            static_cast<IStickmanSkeletonHolder*>(animation)})
        if (holder) ClearStickman(holder);
}

std::vector<OutfitItem*> EquipmentPlayerHolder::ItemsOn(IStickmanSkeletonHolder* holder) const {
    std::vector<OutfitItem*> items;
    auto it = currentEquipedItems.find(holder);
    if (it != currentEquipedItems.end())
        for (const Ref<OutfitItem>& item : it->second)
            if (item) items.push_back(item.get());
    return items;
}
