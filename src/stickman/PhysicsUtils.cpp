/*
 * Gathers the ragdoll's angle, contact and collider arithmetic. For joint matching,
 * PrepareJointMatching first stores what a limb's name implies; MatchJointWithTransform then turns
 * the animated limb's rotation into a spring target, adding the offsets kept in the same record.
 * The remaining helpers keep no state and work on the z turn or the xy plane where angles and
 * points are concerned.
 */
#include "stickman/PhysicsUtils.h"

#include <cmath>
#include <limits>

#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "stickman/JointAngleCalculationInfo.h"
#include "stickman/StickmanAnimationLimb.h"
#include "stickman/StickmanSkeletonUtils.h"

namespace {

// Degrees counter-clockwise from +x: (0, 1) gives 90.
float AngleOf(glm::vec2 v) {
    return std::atan2(v.y, v.x) * 57.29578f;
}

// Wraps into (-180, 180].
float Wrap180(float angle) {
    // The remainder keeps its sign and lies within one turn, so a single correction is enough: 350
    // becomes -10, and -180 becomes 180.
    angle = std::fmod(angle, 360.0f);
    if (angle <= -180.0f) angle += 360.0f;
    if (angle > 180.0f) angle -= 360.0f;
    return angle;
}

}  // namespace

// Run this before the first match: until then both flags are false and the limb is treated as a
// plain one. The pelvis is looked up for thighs only and stays null if the figure has no spine0.
void PhysicsUtils::PrepareJointMatching(JointAngleCalculationInfo& info,
                                        const std::string& limbName,
                                        const StickmanAnimationController* animationController) {
    // Forearms and feet fold the other way: their ragdoll limbs are built a half turn round
    // from their animated twins, which brings their targets into -180..180 through this fold.
    info.foldsBack = limbName.find("arm2") != std::string::npos ||
                     limbName.find("leg3") != std::string::npos;
    info.thigh = limbName.find("leg1") != std::string::npos;
    info.pelvisTransform = nullptr;
    if (info.thigh)
        if (StickmanAnimationLimb* pelvis =
                StickmanSkeletonUtils::GetSkeletonAnimationLimb(animationController, "spine0"))
            info.pelvisTransform = pelvis->GetLimbTransform();
}

void PhysicsUtils::MatchJointWithTransform(JointAngleCalculationInfo& info) {
    HingeJoint* joint = info.joint.get();
    Transform* target = info.targetTransform.get();
    if (!joint || !target) return;
    JointSpring spring = joint->spring();
    glm::quat q = target->localRotation();
    if (info.thigh) {
        // A thigh's target is its turn against the pelvis, a quarter turn round. The figure's
        // "default" pose holds the thighs that quarter turn forward, so that a straight leg
        // asks for 0.
        const Transform* pelvis = info.pelvisTransform.get();
        // For turns about z this adds 90 and takes the pelvis away: a thigh at 20 on a pelvis at 5
        // gives 105. Without a pelvis the identity leaves just the quarter turn.
        q = q * Mathf::EulerZ(90.0f) *
            glm::inverse(pelvis ? pelvis->localRotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    float e = Mathf::EulerAngles(q).z;
    float angle = e + info.worldAngleToZeroAngle + info.startSignedAngle;
    float folded = info.foldsBack ? ArmsClampAngle(angle) : StandartClampAngle(angle);
    // Writing an unchanged target would wake a ragdoll that has come to rest.
    if (folded == spring.targetPosition) return;
    spring.targetPosition = folded;
    joint->setSpring(spring);
}

// The plain variant: it takes the target's world z angle with no start offsets or folding, and
// writes the spring even if nothing changed.
void PhysicsUtils::MatchJointWithTransform(HingeJoint* joint, const Transform* target) {
    if (!joint || !target) return;
    JointSpring spring = joint->spring();
    spring.targetPosition = target->eulerAngles().z;
    joint->setSpring(spring);
}

// From 180 upwards one full turn is taken off: 270 becomes -90, and 180 itself becomes -180.
float PhysicsUtils::StandartClampAngle(float angle) {
    if (angle >= 180.0f) return angle - 360.0f;
    if (angle <= -180.0f) return -(angle + 180.0f);
    return angle;
}

// Only angles below -180 move: -200 becomes 160, while 200 passes through unchanged.
float PhysicsUtils::ArmsClampAngle(float angle) {
    if (angle < -180.0f) return angle + 360.0f;
    return angle;
}

// Compares where each rotation sends the up vector, seen in the xy plane. Turns of 30 and 100
// degrees about z give 70; swapping the arguments flips the sign.
float PhysicsUtils::GetSignedAngle(const glm::quat& rotationA, const glm::quat& rotationB) {
    glm::vec3 a = rotationA * glm::vec3(0.0f, 1.0f, 0.0f);
    glm::vec3 b = rotationB * glm::vec3(0.0f, 1.0f, 0.0f);
    return Wrap180(AngleOf({b.x, b.y}) - AngleOf({a.x, a.y}));
}

// Measured clockwise from straight up: (0, 1) gives 0, (1, 0) gives 90 and (-1, 0) gives -90.
float PhysicsUtils::GetSignedAngle(glm::vec2 direction) {
    return Wrap180(90.0f - AngleOf(direction));
}

// A product, so a contact needs both speed and impulse to count: speed 4 with impulse 2 gives 40.
float PhysicsUtils::GetDamageByCollision(const Collision& collision) {
    return glm::length(collision.relativeVelocity) * glm::length(collision.impulse) * 5.0f;
}

bool PhysicsUtils::LayerIsInLayerMask(int layer, LayerMask layerMask) {
    // Brings any layer number into 0..31 so that the shift is defined: 33 becomes 1 and -1 becomes
    // 31.
    int bit = ((layer % 32) + 32) % 32;
    return (layerMask.value | (1u << bit)) == layerMask.value;
}

// Null entries are skipped. With no collider left the result is the lowest float in both
// coordinates, which callers must check for before using it as a place. On a tie the earlier
// collider wins.
glm::vec2 PhysicsUtils::GetClosestColliderPoint(const std::vector<Collider*>& colliders,
                                                glm::vec2 point) {
    const float lowest = std::numeric_limits<float>::lowest();
    glm::vec2 best(lowest, lowest);
    auto distance2 = [&point](glm::vec2 p) {
        // The lowest float squared overflows to infinity: every real point beats it.
        glm::dvec2 d = glm::dvec2(p) - glm::dvec2(point);
        return glm::dot(d, d);
    };
    for (Collider* collider : colliders) {
        if (!collider) continue;
        glm::vec3 c = collider->ClosestPoint(glm::vec3(point, 0.0f));
        if (distance2({c.x, c.y}) < distance2(best)) best = glm::vec2(c.x, c.y);
    }
    return best;
}

// The collider may itself be in the list; it is never paired with itself. Pairs among the other
// entries are left as they are.
void PhysicsUtils::EnableCollision(const std::vector<Collider*>& colliders, Collider* collider,
                                   bool enableCollision) {
    if (!collider) return;
    for (Collider* other : colliders)
        if (other && other != collider)
            Physics::IgnoreCollision(*other, *collider, !enableCollision);
}

// The offset is a difference in world axes, not in the root's own frame, and
// ApplyLimbLocationRelative adds it back the same way. Both transforms must exist.
StickmanSkeletonLimbLocation PhysicsUtils::GetLimbLocationRelative(const Transform* root,
                                                                   const Transform* limb) {
    StickmanSkeletonLimbLocation location;
    location.position = limb->position() - root->position();
    location.rotation = Mathf::FromToRotation(root->up(), limb->up());
    return location;
}

void PhysicsUtils::ApplyLimbLocationRelative(const Transform* root, Transform* limb,
                                             const StickmanSkeletonLimbLocation& location) {
    limb->setPosition(root->position() + location.position);
    glm::quat q = root->rotation() * location.rotation;
    // Keeps only the z turn, so a tilt out of the plane in either rotation does not reach the
    // limb.
    limb->setRotation(Mathf::EulerZ(Mathf::EulerAngles(q).z));
}
