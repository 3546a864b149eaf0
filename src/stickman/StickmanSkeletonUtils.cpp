/*
 * Holds the per-limb tables, and finds and pairs limbs by name across the animated skeleton and
 * the ragdoll. The limb lookups are linear scans that skip null entries and take the first match;
 * pairing and the motion transfer are built on them. Motion is read into records keyed by limb
 * name and written back by name, so the receiving ragdoll may list its limbs in another order.
 */
#include "stickman/StickmanSkeletonUtils.h"

#include <limits>

#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "stickman/StickmanAnimationController.h"
#include "stickman/StickmanAnimationLimb.h"
#include "stickman/StickmanPhysicsController.h"
#include "stickman/StickmanPhysicsLimb.h"

const std::map<std::string, int>& StickmanSkeletonUtils::limbsOrderLayers() {
    // Built on the first call and shared from then on. Layers step by 15 and some serve two limbs,
    // such as 15 for both spine1 and rleg1, so a layer does not identify a limb.
    static const std::map<std::string, int> table = {
        {"head", 45},  {"spine0", 0},  {"spine1", 15}, {"spine2", 30}, {"rarm1", 60},
        {"rarm2", 75}, {"larm1", -30}, {"larm2", -45}, {"rleg1", 15},  {"rleg2", 30},
        {"rleg3", 45}, {"lleg1", -15}, {"lleg2", -30}, {"lleg3", -45}};
    return table;
}

const std::map<std::string, int>& StickmanSkeletonUtils::limbsWeaponIKPriority() {
    // Left and right limbs carry equal weights, which fall towards the ends: 60 then 20 along an
    // arm, and 70, 50, 10 down a leg. Change both sides together to keep the figure symmetric.
    static const std::map<std::string, int> table = {
        {"head", 50},  {"spine0", 90}, {"spine1", 100}, {"spine2", 90}, {"rarm1", 60},
        {"rarm2", 20}, {"larm1", 60},  {"larm2", 20},   {"rleg1", 70},  {"rleg2", 50},
        {"rleg3", 10}, {"lleg1", 70},  {"lleg2", 50},   {"lleg3", 10}};
    return table;
}

const std::map<std::string, StickmanPhysicsLimbInfo>& StickmanSkeletonUtils::physicsLimbsInfo() {
    // Masses also match between left and right, and the fourteen add up to about 11.06 kg.
    // Changing one entry shifts the balance of the whole ragdoll.
    static const std::map<std::string, StickmanPhysicsLimbInfo> table = {
        {"head", {0.694f}},   {"spine0", {1.1174f}}, {"spine1", {1.6327f}}, {"spine2", {1.5956f}},
        {"rarm1", {0.2707f}}, {"rarm2", {0.19f}},    {"larm1", {0.2707f}},  {"larm2", {0.19f}},
        {"rleg1", {1.4165f}}, {"rleg2", {0.433f}},   {"rleg3", {0.7f}},     {"lleg1", {1.4165f}},
        {"lleg2", {0.433f}},  {"lleg3", {0.7f}}};
    return table;
}

int StickmanSkeletonUtils::OrderLayerOf(const std::string& limbName) {
    auto it = limbsOrderLayers().find(limbName);
    // Zero is also the real entry of spine0, so the result alone cannot reveal an unknown name.
    return it == limbsOrderLayers().end() ? 0 : it->second;
}

StickmanSkeletonLimb* StickmanSkeletonUtils::GetSkeletonLimb(
    const std::vector<StickmanSkeletonLimb*>& limbs, const std::string& name) {
    for (StickmanSkeletonLimb* limb : limbs)
        if (limb && limb->GetLimbName() == name) return limb;
    return nullptr;
}

StickmanPhysicsLimb* StickmanSkeletonUtils::GetPhysicsLimb(
    const std::vector<Ref<StickmanPhysicsLimb>>& limbs, const std::string& name) {
    for (const Ref<StickmanPhysicsLimb>& limb : limbs)
        if (limb && limb->GetLimbName() == name) return limb.get();
    return nullptr;
}

StickmanAnimationLimb* StickmanSkeletonUtils::GetSkeletonAnimationLimb(
    const StickmanAnimationController* animationController, const std::string& name) {
    if (!animationController) return nullptr;
    for (const Ref<StickmanAnimationLimb>& limb : animationController->animationLimbs)
        if (limb && limb->GetLimbName() == name) return limb.get();
    return nullptr;
}

StickmanPhysicsLimb* StickmanSkeletonUtils::GetSkeletonPhysicsLimb(
    const StickmanPhysicsController* physicsController, const std::string& name) {
    return physicsController ? GetPhysicsLimb(physicsController->physicsLimbs, name) : nullptr;
}

int StickmanSkeletonUtils::GetSkeletonLimbID(const std::string& name) {
    // The comparison is by text, not by pointer: "spine0" gives 1 and "lleg3" gives 13.
    for (int i = 0; i < kLimbCount; ++i)
        if (name == skeletonLimbs[i]) return i;
    return -1;
}

ConnectedLimbs StickmanSkeletonUtils::GetConnectedLimbs(
    const std::vector<StickmanSkeletonLimb*>& firstLimbs,
    const std::vector<StickmanSkeletonLimb*>& secondLimbs) {
    ConnectedLimbs connected;
    for (const char* name : skeletonLimbs) {
        StickmanSkeletonLimb* first = GetSkeletonLimb(firstLimbs, name);
        StickmanSkeletonLimb* second = GetSkeletonLimb(secondLimbs, name);
        if (!first || !second) {
            Log::Error(std::string("Skeletons cannot be paired: limb \"") + name + "\" is missing");
            // The remaining names are still paired, but the result is then shorter than kLimbCount
            // and its positions no longer agree with GetSkeletonLimbID.
            continue;
        }
        connected.emplace_back(first, second);
    }
    return connected;
}

ConnectedSpecializedLimbs StickmanSkeletonUtils::GetConnectedSpecializedLimbs(
    const StickmanAnimationController* animationController,
    const StickmanPhysicsController* physicsController) {
    ConnectedSpecializedLimbs connected;
    // A missing controller yields an empty list with nothing logged, unlike a missing limb below.
    if (!animationController || !physicsController) return connected;
    // The animated side drives the pairing, so a ragdoll limb without an animated counterpart is
    // left out without a message.
    for (const Ref<StickmanAnimationLimb>& limb : animationController->animationLimbs) {
        if (!limb) continue;
        StickmanPhysicsLimb* physicsLimb =
            GetSkeletonPhysicsLimb(physicsController, limb->GetLimbName());
        if (!physicsLimb) {
            Log::Error("Skeletons cannot be paired: the ragdoll has no limb \"" +
                       limb->GetLimbName() + "\"");
            continue;
        }
        connected.emplace_back(limb.get(), physicsLimb);
    }
    return connected;
}

StickmanPoseConvertionInfo StickmanSkeletonUtils::GetConvertionInfo(
    const std::vector<StickmanPoseConvertionInfo>& convertionInfos, const std::string& limbName) {
    for (const StickmanPoseConvertionInfo& info : convertionInfos)
        if (info.limbName == limbName) return info;
    const float inf = std::numeric_limits<float>::infinity();
    // A miss still returns a full record, so callers have to test for it before using the offset:
    // adding infinity to a finite position makes that position infinite.
    return {"NULL", glm::vec3(inf, inf, inf), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
}

std::vector<StickmanLimbPhysicsMotionInfo> StickmanSkeletonUtils::GetPhysicsLimbsMotionInfo(
    const StickmanPhysicsController* physicsController) {
    std::vector<StickmanLimbPhysicsMotionInfo> motion;
    if (!physicsController) return motion;
    for (const Ref<StickmanPhysicsLimb>& limb : physicsController->physicsLimbs) {
        // A limb without a body gives no record, so the list can be shorter than physicsLimbs and
        // its indices need not match. The name in each record is what ties it to a limb.
        if (!limb || !limb->rb) continue;
        motion.push_back({limb->GetLimbName(), limb->rb->velocity(), limb->rb->angularVelocity()});
    }
    return motion;
}

void StickmanSkeletonUtils::ApplyMotionInfo(
    const std::vector<StickmanLimbPhysicsMotionInfo>& motionInfo,
    const StickmanPhysicsController* physicsController) {
    for (const StickmanLimbPhysicsMotionInfo& record : motionInfo) {
        // With a null controller this lookup returns null for each record, so the whole call does
        // nothing. Limbs that have no record keep their present motion.
        StickmanPhysicsLimb* limb = GetSkeletonPhysicsLimb(physicsController, record.limbName);
        if (!limb || !limb->rb) continue;
        limb->rb->setAngularVelocity(record.angularVelocity);
        limb->rb->setVelocity(record.velocity);
    }
}
