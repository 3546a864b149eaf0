#pragma once

#include <string>
#include <vector>

#include "platform/scene/FieldCodec.h"
#include "stickman/StickmanSkeletonPose.h"

class IStickmanSkeletonHolder;

// The named poses of a figure (designer data stored with it). A pose records every limb
// relative to the limb "spine0", so it can be laid onto the figure wherever it stands.
class StickmanSkeletonPoseHolder {
public:
    std::vector<StickmanSkeletonPose> poses;

    // The first pose of that name, or null.
    StickmanSkeletonPose* GetPose(const std::string& poseName);
    // Records the holder's current layout under `poseName`, replacing the first pose of that
    // name in place or appending a new one.
    void SavePose(const std::string& poseName, IStickmanSkeletonHolder& skeletonHolder);
    // Lays the first pose of that name onto the holder; nothing happens when there is none.
    void ApplyPose(const std::string& poseName, IStickmanSkeletonHolder& skeletonHolder);
    // Limbs the pose does not name are left where they are.
    static void ApplyPose(const StickmanSkeletonPose& pose,
                          IStickmanSkeletonHolder& skeletonHolder);

    template <class V>
    void Fields(V& v) {
        v("poses", poses);
    }
};
