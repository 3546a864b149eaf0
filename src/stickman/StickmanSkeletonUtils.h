#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "stickman/StickmanLimbPhysicsMotionInfo.h"
#include "stickman/StickmanPhysicsLimbInfo.h"
#include "stickman/StickmanPoseConvertionInfo.h"

class StickmanAnimationController;
class StickmanAnimationLimb;
class StickmanPhysicsController;
class StickmanPhysicsLimb;
class StickmanSkeletonLimb;

// Limb of one skeleton to the limb of the same name in the other, in insertion order.
using ConnectedLimbs = std::vector<std::pair<Ref<StickmanSkeletonLimb>, Ref<StickmanSkeletonLimb>>>;
using ConnectedSpecializedLimbs =
    std::vector<std::pair<Ref<StickmanAnimationLimb>, Ref<StickmanPhysicsLimb>>>;

// The limb vocabulary every figure shares, its per-limb tables, and lookups by name.
class StickmanSkeletonUtils {
public:
    static constexpr int kLimbCount = 14;
    // The canonical names, in the order every walk over "all limbs" follows.
    static constexpr std::array<const char*, kLimbCount> skeletonLimbs = {
        "head",  "spine0", "spine1", "spine2", "rarm1", "rarm2", "larm1",
        "larm2", "rleg1",  "rleg2",  "rleg3",  "lleg1", "lleg2", "lleg3"};

    // Sorting order of each limb's sprite: right side in front of the torso, left behind.
    static const std::map<std::string, int>& limbsOrderLayers();
    // Weight of each limb for the aiming of guns.
    static const std::map<std::string, int>& limbsWeaponIKPriority();
    static const std::map<std::string, StickmanPhysicsLimbInfo>& physicsLimbsInfo();
    // The table's entry, or 0 for a name outside the vocabulary.
    static int OrderLayerOf(const std::string& limbName);

    // First limb whose name equals `name` exactly; null when none.
    static StickmanSkeletonLimb* GetSkeletonLimb(const std::vector<StickmanSkeletonLimb*>& limbs,
                                                 const std::string& name);
    static StickmanPhysicsLimb* GetPhysicsLimb(const std::vector<Ref<StickmanPhysicsLimb>>& limbs,
                                               const std::string& name);
    static StickmanAnimationLimb* GetSkeletonAnimationLimb(
        const StickmanAnimationController* animationController, const std::string& name);
    static StickmanPhysicsLimb* GetSkeletonPhysicsLimb(
        const StickmanPhysicsController* physicsController, const std::string& name);
    // Index of `name` in skeletonLimbs, or -1.
    static int GetSkeletonLimbID(const std::string& name);

    // One entry per canonical name, in canonical order. A name missing on either side is
    // reported and left out.
    static ConnectedLimbs GetConnectedLimbs(const std::vector<StickmanSkeletonLimb*>& firstLimbs,
                                            const std::vector<StickmanSkeletonLimb*>& secondLimbs);
    // Each animated limb, in the controller's order, to the ragdoll limb of its name.
    static ConnectedSpecializedLimbs GetConnectedSpecializedLimbs(
        const StickmanAnimationController* animationController,
        const StickmanPhysicsController* physicsController);

    // The first record for `limbName`, or the record "NULL" with an infinite offset.
    static StickmanPoseConvertionInfo GetConvertionInfo(
        const std::vector<StickmanPoseConvertionInfo>& convertionInfos,
        const std::string& limbName);

    static std::vector<StickmanLimbPhysicsMotionInfo> GetPhysicsLimbsMotionInfo(
        const StickmanPhysicsController* physicsController);
    static void ApplyMotionInfo(const std::vector<StickmanLimbPhysicsMotionInfo>& motionInfo,
                                const StickmanPhysicsController* physicsController);
};
