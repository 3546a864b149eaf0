/*
 * Holds one reference to a skeleton limb and offers it to a field visitor under its name.
 */
#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/FieldCodec.h"
#include "stickman/StickmanSkeletonLimb.h"

struct SkinHolderLimb {
    Ref<StickmanSkeletonLimb> skeletonLimb;

    template <class V>
    void Fields(V& v) {
        v("skeletonLimb", skeletonLimb);
    }
};
