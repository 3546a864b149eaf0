/*
 * Dresses a figure by hanging one new sprite object per skin item under the sprite holder of the
 * limb that the item names. LoadSkin first empties the holders through ClearHolder, then looks
 * each name up in the limb list that skeletonLimbs keeps. Both find the holder through
 * SpriteHolderOf, so a limb without a child is passed over.
 */
#include "stickman/SkinHolder.h"

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "stickman/StickmanSkeletonUtils.h"

namespace {

// The limb's sprite holder: the first child of its transform.
Transform* SpriteHolderOf(const StickmanSkeletonLimb* limb) {
    Transform* t = limb ? limb->GetLimbTransform() : nullptr;
    return t && t->childCount() > 0 ? t->GetChild(0) : nullptr;
}

// Lists parents before their children. The search keeps an object from being listed twice when two
// entries of skinLimbs share a limb.
void CollectDescendants(Transform* t, std::vector<Ref<GameObject>>& out) {
    for (Transform* child : t->children()) {
        bool seen = false;
        for (const Ref<GameObject>& o : out) seen = seen || o.get() == child->gameObject();
        if (!seen) out.emplace_back(child->gameObject());
        CollectDescendants(child, out);
    }
}

}  // namespace

// Once filled, the kept list does not follow later changes to skinLimbs, which ClearHolder reads
// directly.
std::vector<StickmanSkeletonLimb*> SkinHolder::skeletonLimbs() {
    if (skeletonLimbs_.empty())
        for (const SkinHolderLimb& limb : skinLimbs) skeletonLimbs_.push_back(limb.skeletonLimb);
    std::vector<StickmanSkeletonLimb*> limbs;
    for (const Ref<StickmanSkeletonLimb>& limb : skeletonLimbs_) limbs.push_back(limb.get());
    return limbs;
}

void SkinHolder::ClearHolder() {
    std::vector<Ref<GameObject>> collected;
    for (const SkinHolderLimb& limb : skinLimbs)
        if (Transform* holder = SpriteHolderOf(limb.skeletonLimb.get()))
            CollectDescendants(holder, collected);
    // Children are destroyed with their parents: at once, a child may already be gone.
    for (const Ref<GameObject>& object : collected) {
        if (!object) continue;
        if (Application::isPlaying())
            Destroy(object.get());
        else
            DestroyImmediate(object.get());
    }
}

void SkinHolder::LoadSkin(const SkinOutfit& skin) {
    ClearHolder();
    // An outfit without items just leaves the figure undressed.
    if (skin.items.empty()) return;
    for (const SkinItem& item : skin.items) {
        StickmanSkeletonLimb* limb =
            StickmanSkeletonUtils::GetSkeletonLimb(skeletonLimbs(), item.parentLimbName);
        Transform* holder = SpriteHolderOf(limb);
        if (!holder) continue;
        GameObject* go = GameObject::Create("SkinItem");
        go->setTag("SkinItem");
        Transform* t = go->transform();
        // Parented before the pose is set, so that the item's local values are read in the
        // holder's space.
        t->SetParent(holder, false);
        t->setLocalScale(item.localScale);
        t->setLocalRotation(item.localRotation);
        t->setLocalPosition(item.localPosition);
        // With several items on one limb the last decides: true followed by false leaves the
        // limb's own sprites hidden. The item's renderer sits on its own object and is not
        // touched.
        for (SpriteRenderer* sprite : holder->gameObject()->GetComponents<SpriteRenderer>())
            sprite->setEnabled(item.showParentGraphics);
        SpriteRenderer* renderer = go->AddComponent<SpriteRenderer>();
        renderer->setSprite(item.sprite);
        renderer->setColor(item.color);
        renderer->setSortingOrder(item.sortingOrder);
    }
}
