/*
 * Bundles the relative placements of several ragdoll limbs into one value, visited as a single
 * field.
 */
#pragma once

#include <vector>

#include "platform/scene/FieldCodec.h"
#include "stickman/StickmanPoseConvertionInfo.h"

struct StickmanPoseConvertionInfoGroup {
    std::vector<StickmanPoseConvertionInfo> convertionInfos;

    template <class V>
    void Fields(V& v) {
        v("convertionInfos", convertionInfos);
    }
};
