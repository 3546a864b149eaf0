/*
 * Hangs an outfit piece on the limb drawings of a stickman figure and takes it off again. Equip
 * picks a route by target; the animation and physics routes both end in DressWithParts, which
 * places this piece and then sends its parts through Equip in turn. The limb drawing's earlier
 * visibility is remembered while the piece is worn, so Unequip can put it back.
 */
#include "outfit/OutfitItem.h"

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "stickman/IStickmanSkeletonHolder.h"
#include "stickman/StickmanSkeletonLimb.h"
#include "stickman/StickmanSkeletonUtils.h"

void OutfitItem::Equip(EquipTargetType target, IStickmanSkeletonHolder* skeleton,
                       RectTransform* rectTransform) {
    EquipmentItem::Equip(target, skeleton, rectTransform);
    switch (target) {
        case EquipTargetType::animation_model:
            EquipAnimation(skeleton);
            break;
        case EquipTargetType::physics_model:
            EquipPhysics(skeleton);
            break;
        case EquipTargetType::ui_image:
            EquipUIImage(rectTransform);
            break;
        case EquipTargetType::none:
            break;
    }
}

void OutfitItem::EquipAnimation(IStickmanSkeletonHolder* skeleton) {
    DressWithParts(EquipTargetType::animation_model, skeleton);
}

void OutfitItem::EquipPhysics(IStickmanSkeletonHolder* skeleton) {
    DressWithParts(EquipTargetType::physics_model, skeleton);
}

void OutfitItem::DressWithParts(EquipTargetType target, IStickmanSkeletonHolder* skeleton) {
    AttachTo(skeleton);
    // Parts go on even when this piece found no limb, since each looks up its own.
    for (OutfitItem* part : Parts())
        if (part) part->Equip(target, skeleton);
}

void OutfitItem::AttachTo(IStickmanSkeletonHolder* skeleton) {
    StickmanSkeletonLimb* limb = skeleton ? StickmanSkeletonUtils::GetSkeletonLimb(
                                                skeleton->GetSkeletonLimbs(), targetLimbName)
                                          : nullptr;
    Transform* limbTransform = limb ? limb->GetLimbTransform() : nullptr;
    // A limb without children counts as missing too, because the piece hangs on the limb's first
    // child and not on the limb itself.
    if (!limbTransform || limbTransform->childCount() == 0) {
        // Left where it was made, the piece would float at the figure's feet or the origin.
        Log::Warning("OutfitItem \"" + gameObject()->name() + "\": the figure has no limb \"" +
                     targetLimbName + "\" with a drawing to carry it; the piece is left off");
        gameObject()->SetActive(false);
        return;
    }
    Transform* parent = limbTransform->GetChild(0);
    currentLimbParent = parent;
    Transform* t = transform();
    t->SetParent(parent, false);
    // The stored placement is relative to the limb's drawing, so it is applied only once the
    // parent is set.
    t->setLocalPosition(localPosition);
    t->setLocalRotation(localRotation);
    t->setLocalScale(localScale);
    if (SpriteRenderer* drawing = parent->gameObject()->GetComponent<SpriteRenderer>()) {
        // Read before the next line overwrites it; otherwise Unequip would restore this piece's
        // own setting.
        parentGraphicsWereShown_ = drawing->enabled();
        drawing->setEnabled(showParentGraphics);
    }
}

void OutfitItem::Unequip() {
    // Parts come off first because one may share this limb. If the drawing was shown and this
    // piece hid it, the part recorded hidden; the part restores hidden, then this piece restores
    // shown. The other order would leave the limb invisible.
    for (OutfitItem* part : Parts())
        if (part) part->Unequip();
    EquipmentItem::Unequip();
    if (Transform* parent = currentLimbParent.get())
        if (SpriteRenderer* drawing = parent->gameObject()->GetComponent<SpriteRenderer>())
            drawing->setEnabled(parentGraphicsWereShown_);
    currentLimbParent = nullptr;
    if (Application::isPlaying())
        Destroy(gameObject());
    else
        DestroyImmediate(gameObject());
}

void OutfitItem::SaveConfiguration() {
    localPosition = transform()->localPosition();
    localRotation = transform()->localRotation();
    localScale = transform()->localScale();
}

void OutfitItem::SaveConfigurationAll() {
    SaveConfiguration();
    for (OutfitItem* part : Parts()) {
        if (!part) continue;
        // Saved while the part still hangs on its limb; after the move below, its local values
        // would be relative to this piece.
        part->SaveConfiguration();
        part->transform()->SetParent(transform(), true);
    }
}

void OutfitItem::EquipAnimationTransform(Transform* holderTransform) {
    if (!holderTransform) return;
    auto* skeleton = holderTransform->gameObject()->GetComponentInParent<IStickmanSkeletonHolder>();
    // Goes straight to EquipAnimation, so EquipmentItem::Equip does not run for this piece, though
    // it does for its parts. Without a skeleton nothing happens.
    if (skeleton) EquipAnimation(skeleton);
}

void OutfitItem::EquipUIImage(RectTransform* /*rectT*/) {
    // The screens show the pieces on a real figure (the outfit screen's preview), so no flat
    // copy is made.
    Log::Warning("OutfitItem \"" + gameObject()->name() +
                 "\": flat copies on a screen are not made; the piece is left as it is");
}
