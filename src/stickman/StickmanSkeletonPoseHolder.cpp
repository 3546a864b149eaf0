/*
 * Saves a figure's limb layout as a named pose and lays it back onto a figure. Both directions
 * measure from "spine0", so neither works on a skeleton without it. Saving stores the limbs in the
 * order the holder returns them, and applying follows that stored order, finding each limb by
 * name.
 */
#include "stickman/StickmanSkeletonPoseHolder.h"

#include "platform/log/Log.h"
#include "stickman/IStickmanSkeletonHolder.h"
#include "stickman/PhysicsUtils.h"
#include "stickman/StickmanSkeletonLimb.h"
#include "stickman/StickmanSkeletonUtils.h"

namespace {

Transform* LimbTransform(const std::vector<StickmanSkeletonLimb*>& limbs, const std::string& name) {
    StickmanSkeletonLimb* limb = StickmanSkeletonUtils::GetSkeletonLimb(limbs, name);
    return limb ? limb->GetLimbTransform() : nullptr;
}

}  // namespace

StickmanSkeletonPose* StickmanSkeletonPoseHolder::GetPose(const std::string& poseName) {
    for (StickmanSkeletonPose& pose : poses)
        if (pose.poseName == poseName) return &pose;
    return nullptr;
}

void StickmanSkeletonPoseHolder::SavePose(const std::string& poseName,
                                          IStickmanSkeletonHolder& skeletonHolder) {
    std::vector<StickmanSkeletonLimb*> limbs = skeletonHolder.GetSkeletonLimbs();
    Transform* root = LimbTransform(limbs, "spine0");
    // Checked before anything is changed, so a failed save leaves an existing pose of that name as
    // it was.
    if (!root) {
        Log::Error("Pose \"" + poseName + "\" not saved: the skeleton has no limb \"spine0\"");
        return;
    }
    StickmanSkeletonPose* pose = GetPose(poseName);
    if (!pose) {
        poses.push_back(StickmanSkeletonPose{poseName, {}});
        // Taken after the push, which may move the whole vector; pose pointers obtained earlier
        // can dangle once a pose is added.
        pose = &poses.back();
    }
    pose->limbsLocations.clear();
    for (StickmanSkeletonLimb* limb : limbs) {
        if (!limb || !limb->GetLimbTransform()) continue;
        pose->limbsLocations.push_back({limb->GetLimbName(), PhysicsUtils::GetLimbLocationRelative(
                                                                 root, limb->GetLimbTransform())});
    }
}

void StickmanSkeletonPoseHolder::ApplyPose(const std::string& poseName,
                                           IStickmanSkeletonHolder& skeletonHolder) {
    if (const StickmanSkeletonPose* pose = GetPose(poseName)) ApplyPose(*pose, skeletonHolder);
}

void StickmanSkeletonPoseHolder::ApplyPose(const StickmanSkeletonPose& pose,
                                           IStickmanSkeletonHolder& skeletonHolder) {
    std::vector<StickmanSkeletonLimb*> limbs = skeletonHolder.GetSkeletonLimbs();
    // Where limb transforms are nested, moving a parent carries its children along, so a child
    // must come later in the list than its parent to keep the place set here.
    for (const StickmanSkeletonLimbLocationHolder& location : pose.limbsLocations) {
        Transform* root = LimbTransform(limbs, "spine0");
        Transform* limb = LimbTransform(limbs, location.limbName);
        // An unknown limb is passed over silently, and without a root nothing moves.
        if (!root || !limb) continue;
        PhysicsUtils::ApplyLimbLocationRelative(root, limb, location.limbLocation);
    }
}
