/*
 * Pairs a limb's name with its place relative to the root, forming one entry of a pose.
 */
#pragma once

#include <string>

#include "platform/scene/FieldCodec.h"
#include "stickman/StickmanSkeletonLimbLocation.h"

struct StickmanSkeletonLimbLocationHolder {
    std::string limbName;
    StickmanSkeletonLimbLocation limbLocation;

    template <class V>
    void Fields(V& v) {
        v("limbName", limbName);
        v("limbLocation", limbLocation);
    }
};
