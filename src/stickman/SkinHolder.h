#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "stickman/IStickmanSkeletonHolder.h"
#include "stickman/SkinHolderLimb.h"
#include "stickman/SkinOutfit.h"

// The named skins of one figure. A skin's items hang under the first child of each limb (the
// limb's sprite holder); loading a skin first removes whatever items were there.
class SkinHolder : public Component, public IStickmanSkeletonHolder {
public:
    std::vector<SkinHolderLimb> skinLimbs;
    std::vector<SkinOutfit> skins;
    int currentEditorSkinID = 0;

    // Built from skinLimbs on first use (and again whenever it is empty).
    std::vector<StickmanSkeletonLimb*> skeletonLimbs();
    std::vector<StickmanSkeletonLimb*> GetSkeletonLimbs() override { return skeletonLimbs(); }

    void LoadSkin(const SkinOutfit& skin);
    // Removes every skin item under the limbs' sprite holders.
    void ClearHolder();

    template <class V>
    void Fields(V& v) {
        v("skinLimbs", skinLimbs);
        v("skins", skins);
        v("currentEditorSkinID", currentEditorSkinID);
    }

private:
    std::vector<Ref<StickmanSkeletonLimb>> skeletonLimbs_;
};
