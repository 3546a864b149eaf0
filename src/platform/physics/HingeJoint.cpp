#include "platform/physics/HingeJoint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsJoint.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
// Moment of inertia of a body about a world point, kg·m²; infinite for one that cannot turn.
float InertiaAbout(const b2Body* body, const b2Vec2& point) {
    if (body->GetType() != b2_dynamicBody || body->IsFixedRotation())
        return std::numeric_limits<float>::infinity();
    b2Vec2 local = body->GetLocalCenter();
    float central = body->GetInertia() - body->GetMass() * b2Dot(local, local);
    return central + body->GetMass() * b2DistanceSquared(point, body->GetWorldCenter());
}

// The motor's torque limit is the spring torque at the end speed ω', which is zero for a joint
// resting on its target: other joints pulling on its bodies during the step would then meet
// no resistance at all and shake a chain of stiff springs. The limit keeps, on top, the
// spring's torque for this much speed off ω' (rad/s), so a resting joint holds.
constexpr float kSpringHoldSpeed = 0.03f;

// What turns with `start` when `hinge` turns, breadth first from `start`: `start` and every
// body jointed to it other than through `hinge`, as if those joints were rigid. In a chain of
// limbs a hinge moves all of its side, not just its own two bodies. A loop back to `other`
// (two hands on one swing) counts the loop on both sides. A side too big to follow ends at the
// body whose neighbours did not fit.
void CollectSide(const b2Body* start, const b2Body* other, const b2Joint* hinge,
                 std::vector<const b2Body*>& side) {
    constexpr std::size_t kMaxBodies = 64;
    side.clear();
    side.push_back(start);
    for (std::size_t i = 0; i < side.size(); ++i) {
        for (const b2JointEdge* e = side[i]->GetJointList(); e; e = e->next) {
            if (e->joint == hinge) continue;
            if (e->other == other) continue;
            if (std::find(side.begin(), side.end(), e->other) != side.end()) continue;
            if (side.size() == kMaxBodies) {
                side.resize(i + 1);
                return;
            }
            side.push_back(e->other);
        }
    }
}

// Moment of inertia of a side about `point`. Infinite when it holds on to something that
// cannot turn (the world, a kinematic bar).
float SideInertia(const std::vector<const b2Body*>& side, const b2Vec2& point) {
    float inertia = 0.0f;
    for (const b2Body* body : side) {
        inertia += InertiaAbout(body, point);
        if (!std::isfinite(inertia)) return inertia;
    }
    return inertia;
}

b2RevoluteJoint* Revolute(PhysicsJoint* record) {
    return record && record->joint ? static_cast<b2RevoluteJoint*>(record->joint) : nullptr;
}
}  // namespace

void HingeJoint::setUseLimits(bool use) {
    useLimits_ = use;
    if (b2RevoluteJoint* j = Revolute(record_)) j->EnableLimit(use);
}

void HingeJoint::setLimits(const JointLimits& limits) {
    limits_ = limits;
    if (b2RevoluteJoint* j = Revolute(record_))
        j->SetLimits(std::min(limits.min, limits.max) * Mathf::Deg2Rad,
                     std::max(limits.min, limits.max) * Mathf::Deg2Rad);
}

void HingeJoint::setUseMotor(bool use) {
    useMotor_ = use;
    WakeBodies();
}

void HingeJoint::setMotor(const JointMotor& motor) {
    motor_ = motor;
    WakeBodies();
}

void HingeJoint::setUseSpring(bool use) {
    useSpring_ = use;
    WakeBodies();
}

void HingeJoint::setSpring(const JointSpring& spring) {
    spring_ = spring;
    WakeBodies();
}

float HingeJoint::angle() const {
    b2RevoluteJoint* j = Revolute(record_);
    return j ? j->GetJointAngle() * Mathf::Rad2Deg : 0.0f;
}

float HingeJoint::velocity() const {
    b2RevoluteJoint* j = Revolute(record_);
    return j ? j->GetJointSpeed() * Mathf::Rad2Deg : 0.0f;
}

void HingeJoint::Build(PhysicsJoint& record) {
    b2RevoluteJointDef def;
    def.bodyA = record.connectedBody;
    def.bodyB = record.ownBody;
    def.localAnchorA = record.connectedAnchor;
    def.localAnchorB = record.ownAnchor;
    def.referenceAngle = record.referenceAngle;
    def.collideConnected = enableCollision();
    def.enableLimit = useLimits_;
    def.lowerAngle = std::min(limits_.min, limits_.max) * Mathf::Deg2Rad;
    def.upperAngle = std::max(limits_.min, limits_.max) * Mathf::Deg2Rad;
    record.joint = record.ownBody->GetWorld()->CreateJoint(&def);
}

void HingeJoint::BeforeStep(PhysicsJoint& record, float dt) {
    auto* j = static_cast<b2RevoluteJoint*>(record.joint);
    // A sleeping pair keeps its last setting: a new motor speed would wake it.
    if (!record.ownBody->IsAwake() && !record.connectedBody->IsAwake()) return;
    if (useSpring_) {
        float k = std::max(spring_.spring, 0.0f);
        float c = std::max(spring_.damper, 0.0f);
        float gain = k * dt + c;
        if (gain > 0.0f) {
            if (sidesStamp_ != PhysicsWorld::JointGraphStamp() || sidesJoint_ != j) {
                CollectSide(record.ownBody, record.connectedBody, j, ownSide_);
                CollectSide(record.connectedBody, record.ownBody, j, connectedSide_);
                sidesStamp_ = PhysicsWorld::JointGraphStamp();
                sidesJoint_ = j;
            }
            b2Vec2 anchor = j->GetAnchorB();
            float inertia = 1.0f / (1.0f / SideInertia(ownSide_, anchor) +
                                    1.0f / SideInertia(connectedSide_, anchor));
            float target =
                k * (spring_.targetPosition * Mathf::Deg2Rad - j->GetJointAngle()) / gain;
            float speed = j->GetJointSpeed();
            float end = std::isfinite(inertia)
                            ? (inertia * speed + gain * dt * target) / (inertia + gain * dt)
                            : speed;
            j->EnableMotor(true);
            j->SetMotorSpeed(end);
            j->SetMaxMotorTorque(gain * (std::fabs(target - end) + kSpringHoldSpeed));
            return;
        }
    }
    if (useMotor_) {
        j->EnableMotor(true);
        j->SetMotorSpeed(motor_.targetVelocity * Mathf::Deg2Rad);
        j->SetMaxMotorTorque(std::max(motor_.force, 0.0f));
        return;
    }
    j->EnableMotor(false);
}
