#pragma once

#include "platform/render/SpriteRenderer.h"
#include "stickman/StickmanSkeletonLimb.h"

// A limb of the animated skeleton. The joint-strength clips write its spring and damper; the
// ragdoll's joint of the same name takes them every frame.
class StickmanAnimationLimb : public StickmanSkeletonLimb {
public:
    Ref<SpriteRenderer> spriteRenderer;
    float spring = 200.0f;  // N·m per radian
    float damper = 0.0f;    // N·m·s per radian

    template <class V>
    void Fields(V& v) {
        StickmanSkeletonLimb::Fields(v);
        v("spriteRenderer", spriteRenderer);
        v("spring", spring);
        v("damper", damper);
    }
};
