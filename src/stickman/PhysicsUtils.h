#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Layers.h"
#include "stickman/StickmanSkeletonLimbLocation.h"

class Collider;
class HingeJoint;
class StickmanAnimationController;
class Transform;
struct Collision;
struct JointAngleCalculationInfo;

// Folds an angle in degrees into the range a hinge's spring target lives in.
using AngleClamper = float (*)(float);

// The small physics rules the figure's controllers share.
class PhysicsUtils {
public:
    // Fills what `info` knows from the limb's name: how its angle folds and, for a thigh,
    // the animated pelvis.
    static void PrepareJointMatching(JointAngleCalculationInfo& info, const std::string& limbName,
                                     const StickmanAnimationController* animationController);
    // Sets the joint's spring target from the animated limb it follows; strength and damper
    // stay as they are.
    static void MatchJointWithTransform(JointAngleCalculationInfo& info);
    // Spring target = the z angle of `target`'s world rotation.
    static void MatchJointWithTransform(HingeJoint* joint, const Transform* target);

    // 180 and above lose a turn; -180 and below are reflected (-190 gives 10), not wrapped.
    static float StandartClampAngle(float angle);
    // Below -180 gains a turn; everything else is left alone.
    static float ArmsClampAngle(float angle);

    // The shortest signed turn, in (-180, 180], from the up vector turned by `rotationA` to
    // the up vector turned by `rotationB`.
    static float GetSignedAngle(const glm::quat& rotationA, const glm::quat& rotationB);
    // The shortest signed turn from `direction` to straight up: 0 up, 90 right, -90 left.
    static float GetSignedAngle(glm::vec2 direction);

    // |relative velocity| × |impulse| × 5: zero for a contact that did not move.
    static float GetDamageByCollision(const Collision& collision);
    // Whether the mask holds bit (layer mod 32).
    static bool LayerIsInLayerMask(int layer, LayerMask layerMask);

    // The closest point to `point` on any collider (the earlier wins a tie); the lowest float
    // in both coordinates when there are none.
    static glm::vec2 GetClosestColliderPoint(const std::vector<Collider*>& colliders,
                                             glm::vec2 point);
    // Makes each collider of the list ignore `collider` (or touch it again).
    static void EnableCollision(const std::vector<Collider*>& colliders, Collider* collider,
                                bool enableCollision);

    static StickmanSkeletonLimbLocation GetLimbLocationRelative(const Transform* root,
                                                                const Transform* limb);
    // The limb ends up turned about z only, whatever the root's rotation holds.
    static void ApplyLimbLocationRelative(const Transform* root, Transform* limb,
                                          const StickmanSkeletonLimbLocation& location);
};
