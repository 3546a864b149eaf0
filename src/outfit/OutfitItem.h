#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "outfit/EquipmentItem.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// One drawn piece that hangs on one limb's drawing (the limb's first child), placed by its
// stored configuration. Items of several pieces derive from it and name their other pieces
// in Parts(); each part hangs on its own limb.
class OutfitItem : public EquipmentItem {
public:
    std::string targetLimbName;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    Ref<Transform> currentLimbParent;  // the limb drawing it hangs on while worn
    bool showParentGraphics = true;    // whether the limb's own drawing stays visible
    // For a flat copy on a screen only.
    float positionModifier = 100.0f;
    float scaleModifier = 0.01f;
    float rootScaleModifier = 1080.0f;

    template <class V>
    void Fields(V& v) {
        v("targetLimbName", targetLimbName);
        v("localPosition", localPosition);
        v("localRotation", localRotation);
        v("localScale", localScale);
        v("showParentGraphics", showParentGraphics);
        v("positionModifier", positionModifier);
        v("scaleModifier", scaleModifier);
        v("rootScaleModifier", rootScaleModifier);
    }

    void Equip(EquipTargetType target, IStickmanSkeletonHolder* skeleton,
               RectTransform* rectTransform = nullptr) override;
    // Takes the parts off first, then this piece, which is destroyed.
    void Unequip() override;

    // Stores the piece's current placement as its configuration (fitting a piece by hand).
    virtual void SaveConfiguration();
    // The same for every part too; the parts then go back under this piece, so the item is
    // kept as one object.
    virtual void SaveConfigurationAll();
    // Dresses the skeleton found on `holderTransform` or above it.
    virtual void EquipAnimationTransform(Transform* holderTransform);
    virtual void EquipUIImage(RectTransform* rectT);
    virtual void EquipAnimation(IStickmanSkeletonHolder* skeleton);
    virtual void EquipPhysics(IStickmanSkeletonHolder* skeleton);

    // The further pieces of the item, in the order they go on; none for a one-piece item.
    virtual std::vector<OutfitItem*> Parts() const { return {}; }

    // Whether the piece hangs on a limb now (false when its limb was missing).
    bool isAttached() const { return static_cast<bool>(currentLimbParent); }

private:
    // Hangs this piece alone on its limb of `skeleton`; a missing limb is logged and the
    // piece is hidden instead.
    void AttachTo(IStickmanSkeletonHolder* skeleton);
    void DressWithParts(EquipTargetType target, IStickmanSkeletonHolder* skeleton);

    // What the limb's drawing showed before this piece went on, put back when it comes off.
    bool parentGraphicsWereShown_ = true;
};
