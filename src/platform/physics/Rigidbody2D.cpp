/*
 * Mirrors the component's settings into a Box2D body of the flat world while it is enabled.
 * OnEnable makes the body, copies the settings, adopts the child colliders and applies the mass
 * last. Setters store the value and pass it on if a body exists; velocities, forces and move
 * targets are dropped without one. Angles and angular velocities are degrees on this side and
 * radians in Box2D, so they are converted at each crossing.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
// A value outside the enum falls to the default and makes a dynamic body.
b2BodyType TypeOf(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::static_body:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}
}  // namespace

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::OnEnable() {
    PhysicsSystem* system = PhysicsSystem::instance();
    // Enabling again with a body in place must not add a second one.
    if (!system || body_) return;
    world_ = &system->flatWorld();
    world_->AddBody(this, &body_, transform(), TypeOf(bodyType_), nullptr);
    b2Body* b = body_->body;
    b->SetLinearDamping(drag_);
    b->SetAngularDamping(angularDrag_);
    b->SetGravityScale(gravityScale_);
    b->SetFixedRotation(freezeRotation_);
    body_->mass = mass_;
    std::vector<ColliderBase*> colliders;
    for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>())
        colliders.push_back(c);
    world_->AdoptShapes(body_, colliders);
    // Runs after the shapes are adopted, since the automatic centre of mass depends on them.
    ApplyMass();
}

// Copies mass and centre to the body record, then lets the world apply them. The centre is copied
// only when it was set by hand.
void Rigidbody2D::ApplyMass() {
    if (!body_) return;
    body_->mass = mass_;
    body_->automaticCenterOfMass = automaticCenterOfMass_;
    if (!automaticCenterOfMass_) {
        // Object-local (scaled) to the body's own frame.
        b2Transform pose = PhysicsWorld::PoseOf(*transform());
        glm::vec3 world = transform()->TransformPoint(glm::vec3(centerOfMass_, 0.0f));
        body_->centerOfMass = ToVec2(b2MulT(pose, ToB2(world)));
    }
    world_->ApplyMass(body_);
}

void Rigidbody2D::OnDisable() {
    if (body_) world_->RemoveBody(body_);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (body_) world_->SetBodyType(body_, TypeOf(type));
}

void Rigidbody2D::setMass(float kilograms) {
    // Zero, negative and NaN masses all fail the comparison and become a tiny positive mass.
    mass_ = kilograms > 0.0f ? kilograms : 1.0e-6f;
    ApplyMass();
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->body->SetGravityScale(scale);
}

void Rigidbody2D::setDrag(float perSecond) {
    drag_ = perSecond;
    if (body_) body_->body->SetLinearDamping(perSecond);
}

void Rigidbody2D::setAngularDrag(float perSecond) {
    angularDrag_ = perSecond;
    if (body_) body_->body->SetAngularDamping(perSecond);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    body_->body->SetFixedRotation(freeze);
    // Changing fixed rotation makes Box2D recompute the mass from the fixtures. The body record
    // already holds the wanted mass and centre, so applying it again is enough.
    world_->ApplyMass(body_);
}

glm::vec2 Rigidbody2D::velocity() const {
    return body_ ? ToVec2(body_->body->GetLinearVelocity()) : glm::vec2(0.0f);
}

void Rigidbody2D::setVelocity(const glm::vec2& v) {
    if (body_) body_->body->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    // 1.5 rad/s reads as about 86 degrees per second.
    return body_ ? body_->body->GetAngularVelocity() * Mathf::Rad2Deg : 0.0f;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (body_) body_->body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

glm::vec2 Rigidbody2D::position() const {
    return body_ ? ToVec2(body_->body->GetPosition()) : glm::vec2(transform()->position());
}

// Box2D does not wrap its angle, so a body that has spun one and a half turns from zero reads 540,
// not 180.
float Rigidbody2D::rotation() const {
    return body_ ? body_->body->GetAngle() * Mathf::Rad2Deg
                 : AngleAboutZ(transform()->rotation()) * Mathf::Rad2Deg;
}

// Stores a target for the world to act on; position() does not change at once, and a later call
// replaces the target.
void Rigidbody2D::MovePosition(const glm::vec2& position) {
    if (!body_) return;
    body_->hasMoveTarget = true;
    body_->moveTarget = ToB2(position);
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!body_) return;
    body_->hasRotationTarget = true;
    body_->rotationTarget = degrees * Mathf::Deg2Rad;
}

void Rigidbody2D::AddForce(const glm::vec2& force, ForceMode2D mode) {
    // Kinematic and static bodies ignore forces, so they are turned away before Box2D is called.
    // On a 2 kg body, an impulse of 10 N·s adds 5 m/s at once.
    if (!body_ || bodyType_ != RigidbodyType2D::dynamic) return;
    if (mode == ForceMode2D::force)
        body_->body->ApplyForceToCenter(ToB2(force), true);
    else
        body_->body->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(const glm::vec2& force, const glm::vec2& worldPoint,
                                     ForceMode2D mode) {
    if (!body_ || bodyType_ != RigidbodyType2D::dynamic) return;
    if (mode == ForceMode2D::force)
        body_->body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    else
        body_->body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
}

// A live body reports the centre Box2D uses, set or automatic. Without one, an automatic centre is
// unknown and reads as zero.
glm::vec2 Rigidbody2D::centerOfMass() const {
    if (!body_) return automaticCenterOfMass_ ? glm::vec2(0.0f) : centerOfMass_;
    return glm::vec2(transform()->InverseTransformPoint(ToVec3(body_->body->GetWorldCenter())));
}

void Rigidbody2D::setCenterOfMass(const glm::vec2& local) {
    // While this flag is true ApplyMass does not pass the stored centre on.
    automaticCenterOfMass_ = false;
    centerOfMass_ = local;
    ApplyMass();
}

glm::vec2 Rigidbody2D::worldCenterOfMass() const {
    // Without a body the stored centre goes through the transform; at its default of zero that
    // gives the object's position.
    return body_ ? ToVec2(body_->body->GetWorldCenter())
                 : glm::vec2(transform()->TransformPoint(glm::vec3(centerOfMass_, 0.0f)));
}

// Torque is not converted to degrees: an impulse of 1 N·m·s on 1 kg·m² adds 1 rad/s, which
// angularVelocity() reports as about 57.3.
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_ || bodyType_ != RigidbodyType2D::dynamic) return;
    if (mode == ForceMode2D::force)
        body_->body->ApplyTorque(torque, true);
    else
        body_->body->ApplyAngularImpulse(torque, true);
}
