/*
 * Makes a Box2D prismatic joint and drives it as a damped spring. Build fixes the slide axis, so
 * changing it remakes the joint, while the target and drive are read afresh in BeforeStep and only
 * need the bodies awake.
 */
#include "platform/physics/ConfigurableJoint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Transform.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/PhysicsJoint.h"

namespace {
b2PrismaticJoint* Prismatic(PhysicsJoint* record) {
    return record && record->joint ? static_cast<b2PrismaticJoint*>(record->joint) : nullptr;
}
}  // namespace

void ConfigurableJoint::setAxis(const glm::vec3& localAxis) {
    axis_ = localAxis;
    Remake();
}

void ConfigurableJoint::setTargetPosition(float metres) {
    targetPosition_ = metres;
    WakeBodies();
}

void ConfigurableJoint::setXDrive(const JointDrive& drive) {
    xDrive_ = drive;
    WakeBodies();
}

float ConfigurableJoint::position() const {
    b2PrismaticJoint* j = Prismatic(record_);
    return j ? j->GetJointTranslation() : 0.0f;
}

float ConfigurableJoint::speed() const {
    b2PrismaticJoint* j = Prismatic(record_);
    return j ? j->GetJointSpeed() : 0.0f;
}

void ConfigurableJoint::Build(PhysicsJoint& record) {
    b2Vec2 axis = ToB2(transform()->TransformDirection(axis_));
    // An axis with no x or y part, such as (0, 0, 1), cannot be normalized, so world x is used.
    if (axis.Normalize() < b2_epsilon) axis = b2Vec2(1.0f, 0.0f);
    b2PrismaticJointDef def;
    def.bodyA = record.connectedBody;
    def.bodyB = record.ownBody;
    def.localAnchorA = record.connectedAnchor;
    def.localAnchorB = record.ownAnchor;
    def.localAxisA = record.connectedBody->GetLocalVector(axis);
    def.referenceAngle = record.referenceAngle;
    def.collideConnected = enableCollision();
    record.joint = record.ownBody->GetWorld()->CreateJoint(&def);
}

void ConfigurableJoint::BeforeStep(PhysicsJoint& record, float dt) {
    auto* j = static_cast<b2PrismaticJoint*>(record.joint);
    // With both bodies asleep the motor keeps its settings, since a new speed would wake them.
    if (!record.ownBody->IsAwake() && !record.connectedBody->IsAwake()) return;
    float k = std::max(xDrive_.positionSpring, 0.0f);
    float c = std::max(xDrive_.positionDamper, 0.0f);
    float gain = k * dt + c;
    // Besides switching off an idle drive, this keeps the division by gain below away from zero.
    if (!(gain > 0.0f) || !(xDrive_.maximumForce > 0.0f)) {
        j->EnableMotor(false);
        return;
    }
    auto mass = [](const b2Body* b) {
        return b->GetType() == b2_dynamicBody ? b->GetMass()
                                              : std::numeric_limits<float>::infinity();
    };
    // Two 2 kg bodies count as 1 kg; a static partner adds 1/infinity = 0, leaving the other's
    // mass.
    float moved = 1.0f / (1.0f / mass(record.ownBody) + 1.0f / mass(record.connectedBody));
    float target = k * (targetPosition_ - j->GetJointTranslation()) / gain;
    float speed = j->GetJointSpeed();
    // With spring 100, damper 8 and a step of 0.02 s, gain is 10. An error of 0.5 m gives target
    // 5; 0.8 kg at rest then ends at 1 m/s, needing 40 N.
    float end =
        std::isfinite(moved) ? (moved * speed + gain * dt * target) / (moved + gain * dt) : speed;
    j->EnableMotor(true);
    j->SetMotorSpeed(end);
    j->SetMaxMotorForce(std::min(xDrive_.maximumForce, gain * std::fabs(target - end)));
}
