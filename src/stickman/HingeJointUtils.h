#pragma once

#include "stickman/HingeJointSettingsHolder.h"

class HingeJoint;
class Rigidbody;

// Hinge joints to and from their stored settings.
class HingeJointUtils {
public:
    // A new record filled from the joint, measurements included.
    static HingeJointSettingsHolder GetSettings(const HingeJoint& hj);
    static void WriteSettingsToAsset(HingeJointSettings& holder, const HingeJoint& hj);
    // Adds a new hinge to the object of `target` made from `settings` (measurements are not
    // written back) and returns it; null when `target` is absent.
    static HingeJoint* GetJoint(Rigidbody* target, const HingeJointSettings& settings);
};
