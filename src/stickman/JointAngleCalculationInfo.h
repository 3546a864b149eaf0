#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/HingeJoint.h"

// What a ragdoll limb remembers from the start, to turn its animated twin's rotation into a
// spring target for its hinge.
struct JointAngleCalculationInfo {
    glm::quat startJointRotation{1.0f, 0.0f, 0.0f, 0.0f};        // ragdoll limb, world
    glm::quat startTargetRotation{1.0f, 0.0f, 0.0f, 0.0f};       // animated limb, world
    glm::quat startTargetLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};  // animated limb, local
    Ref<HingeJoint> joint;
    Ref<Transform> targetTransform;  // the animated limb
    // Minus the z angle of the ragdoll limb's world rotation at the start, degrees.
    float worldAngleToZeroAngle = 0.0f;
    // The signed angle from the animated limb's start local rotation to the ragdoll limb's
    // start rotation, degrees: fixed once both are known.
    float startSignedAngle = 0.0f;
    // Known from the limb's name once, so that matching every frame searches for nothing.
    bool foldsBack = false;          // forearms and feet
    bool thigh = false;              // turns against the pelvis
    Ref<Transform> pelvisTransform;  // thighs: the animated pelvis, if the figure has one
};
