/*
 * Copies a live hinge into a plain record and builds a new hinge from such a record. Both
 * directions go field by field, so a setting added to the record has to be added to each of them.
 * Measurements travel only from joint to record.
 */
#include "stickman/HingeJointUtils.h"

#include "platform/core/GameObject.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"

HingeJointSettingsHolder HingeJointUtils::GetSettings(const HingeJoint& hj) {
    HingeJointSettingsHolder holder;
    WriteSettingsToAsset(holder, hj);
    return holder;
}

// Overwrites every field of the record. The nested structs are rebuilt from the joint, so values
// it does not carry, such as bounciness or freeSpin, go back to their defaults.
void HingeJointUtils::WriteSettingsToAsset(HingeJointSettings& holder, const HingeJoint& hj) {
    holder.anchor = hj.anchor();
    holder.angle = hj.angle();
    holder.autoConfigureConnectedAnchor = hj.autoConfigureConnectedAnchor();
    holder.axis = glm::vec3(0.0f, 0.0f, 1.0f);
    holder.breakForce = hj.breakForce();
    holder.breakTorque = hj.breakTorque();
    holder.connectedAnchor = hj.connectedAnchor();
    holder.connectedBody = hj.connectedBody();
    holder.connectedMassScale = 1.0f;
    holder.currentForce = hj.currentForce();
    holder.currentTorque = hj.currentTorque();
    holder.enablePreprocessing = true;
    holder.enableCollision = hj.enableCollision();
    holder.limits = JointLimitsStruct(hj.limits());
    holder.massScale = 1.0f;
    holder.motor = JointMotorStruct(hj.motor());
    holder.spring = JointSpringStruct(hj.spring());
    holder.useLimits = hj.useLimits();
    holder.useMotor = hj.useMotor();
    holder.useSpring = hj.useSpring();
    holder.velocity = hj.velocity();
}

// Each call adds another hinge, even if the object already has one, so a caller replacing a joint
// must remove the old one itself. With automatic anchoring on, the record's connectedAnchor is
// ignored.
HingeJoint* HingeJointUtils::GetJoint(Rigidbody* target, const HingeJointSettings& settings) {
    if (!target) return nullptr;
    HingeJoint* hj = target->gameObject()->AddComponent<HingeJoint>();
    hj->setAnchor(settings.anchor);
    hj->setAutoConfigureConnectedAnchor(settings.autoConfigureConnectedAnchor);
    hj->setBreakForce(settings.breakForce);
    hj->setBreakTorque(settings.breakTorque);
    // Our joints take a written connected anchor as the end of automatic anchoring.
    if (!settings.autoConfigureConnectedAnchor) hj->setConnectedAnchor(settings.connectedAnchor);
    hj->setConnectedBody(settings.connectedBody.get());
    hj->setEnableCollision(settings.enableCollision);
    hj->setLimits(settings.limits.GetJointLimit());
    hj->setMotor(settings.motor.GetJointMotor());
    hj->setSpring(settings.spring.GetJointSpring());
    hj->setUseLimits(settings.useLimits);
    hj->setUseMotor(settings.useMotor);
    hj->setUseSpring(settings.useSpring);
    return hj;
}
