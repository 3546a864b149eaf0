#pragma once

#include <string>
#include <vector>

#include "platform/scene/FieldCodec.h"
#include "stickman/StickmanSkeletonLimbLocationHolder.h"

// A named layout of a figure's limbs, applied in list order.
struct StickmanSkeletonPose {
    std::string poseName;
    std::vector<StickmanSkeletonLimbLocationHolder> limbsLocations;

    template <class V>
    void Fields(V& v) {
        v("poseName", poseName);
        v("limbsLocations", limbsLocations);
    }
};
