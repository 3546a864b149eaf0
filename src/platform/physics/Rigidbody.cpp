/*
 * Keeps a body's settings in fields and mirrors them into a Box2D body that exists while the
 * component is enabled. OnEnable creates that body, copies the settings, adopts the child
 * colliders and then sets the mass. Later setters write the field first and the live body second,
 * so a value set without a body is applied at the next enable. Velocities, forces and move targets
 * have no such field, and calls that set them do nothing without a body. Mass changes go through
 * ApplyMass, which also converts the centre of mass.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    PhysicsSystem* system = PhysicsSystem::instance();
    // Without a physics system the component stays without a body; with a body already made, a
    // second one would be a duplicate.
    if (!system || body_) return;
    world_ = &system->world();
    world_->AddBody(this, &body_, transform(), isKinematic_ ? b2_kinematicBody : b2_dynamicBody,
                    this);
    b2Body* b = body_->body;
    b->SetLinearDamping(drag_);
    b->SetAngularDamping(angularDrag_);
    b->SetGravityScale(useGravity_ ? 1.0f : 0.0f);
    b->SetFixedRotation(freezeRotation_);
    b->SetBullet(collisionDetection_ == CollisionDetectionMode::continuous);
    body_->maxAngularVelocity = maxAngularVelocity_;
    std::vector<ColliderBase*> colliders;
    for (Collider* c : gameObject()->GetComponentsInChildren<Collider>()) colliders.push_back(c);
    // The shapes must be in place before the mass is applied, because the automatic centre of mass
    // is the centroid of the solid colliders.
    world_->AdoptShapes(body_, colliders);
    ApplyMass();
    world_->MakeWaitingJoints();
}

void Rigidbody::OnDisable() {
    if (body_) world_->RemoveBody(body_);
}

// Pushes the mass and centre of mass to the body. Called after each change to either, and after
// anything that makes Box2D recompute its own mass data.
void Rigidbody::ApplyMass() {
    if (!body_) return;
    KeepMassInRange();  // a loaded mass has not been through setMass
    body_->mass = mass_;
    body_->automaticCenterOfMass = automaticCenterOfMass_;
    if (!automaticCenterOfMass_) {
        // The set centre is in scaled object space, while a b2Transform has no scale, so the point
        // goes through world space. At x = 5 with scale 2 and no rotation, a centre at 1 is 7 in
        // the world and 2 in the body's frame.
        b2Transform pose = PhysicsWorld::PoseOf(*transform());
        body_->centerOfMass =
            ToVec2(b2MulT(pose, ToB2(transform()->TransformPoint(centerOfMass_))));
    }
    world_->ApplyMass(body_);
}

void Rigidbody::setMass(float kilograms) {
    mass_ = kilograms;
    // Also done here because ApplyMass returns before its own check when there is no body.
    KeepMassInRange();
    ApplyMass();
}

// Leaves mass_ between kMinMass and kMaxMass. NaN fails the comparison below and so reaches the
// logged branch, where it becomes the minimum; a mass that is too large becomes the maximum. A
// second call finds the value in range and logs nothing more.
void Rigidbody::KeepMassInRange() {
    // Zero and below have always meant "as light as can be", without a word.
    if (mass_ <= PhysicsWorld::kMaxMass) {
        mass_ = std::max(mass_, PhysicsWorld::kMinMass);
        return;
    }
    float held = std::isnan(mass_) ? PhysicsWorld::kMinMass : PhysicsWorld::kMaxMass;
    char text[64];
    std::snprintf(text, sizeof text, "%g kg (at most %g kg); using %g kg", mass_,
                  PhysicsWorld::kMaxMass, held);
    Log::Error("Rigidbody of \"" + gameObject()->name() + "\": mass " + text);
    mass_ = held;
}

void Rigidbody::setDrag(float perSecond) {
    drag_ = perSecond;
    if (body_) body_->body->SetLinearDamping(drag_);
}

void Rigidbody::setAngularDrag(float perSecond) {
    angularDrag_ = perSecond;
    if (body_) body_->body->SetAngularDamping(angularDrag_);
}

void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
    if (body_) {
        body_->body->SetGravityScale(use ? 1.0f : 0.0f);
        // Changing the gravity scale does not wake a body in Box2D, so a sleeping one would stay
        // hanging where it is.
        body_->body->SetAwake(true);
    }
}

void Rigidbody::setIsKinematic(bool kinematic) {
    // Taken before the flag is overwritten: only the change from dynamic to kinematic stops the
    // body, so repeating the call leaves a moving kinematic body's velocity alone.
    const bool stops = kinematic && !isKinematic_;
    isKinematic_ = kinematic;
    if (!body_) return;
    world_->SetBodyType(body_, kinematic ? b2_kinematicBody : b2_dynamicBody);
    // A kinematic body keeps whatever velocity it has, and nothing slows it down; a body that
    // is frozen must stay where it was frozen.
    if (stops) {
        setVelocity(glm::vec3(0.0f));
        setAngularVelocity(glm::vec3(0.0f));
    }
}

void Rigidbody::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    body_->body->SetFixedRotation(freeze);
    // Box2D recomputes the mass from the fixtures when fixed rotation changes, so the chosen mass
    // has to be put back.
    ApplyMass();
}

void Rigidbody::setCollisionDetectionMode(CollisionDetectionMode mode) {
    collisionDetection_ = mode;
    if (body_) body_->body->SetBullet(mode == CollisionDetectionMode::continuous);
}

void Rigidbody::setMaxAngularVelocity(float radiansPerSecond) {
    // The limit is a magnitude, so -10 is stored as 10. Box2D has no such setting; the value is
    // kept beside the body.
    maxAngularVelocity_ = std::fabs(radiansPerSecond);
    if (body_) body_->maxAngularVelocity = maxAngularVelocity_;
}

// With a body, the answer is Box2D's current centre taken back to object space. Without one the
// centroid is not known, so the automatic case gives zero.
glm::vec3 Rigidbody::centerOfMass() const {
    if (!body_) return automaticCenterOfMass_ ? glm::vec3(0.0f) : centerOfMass_;
    return transform()->InverseTransformPoint(ToVec3(body_->body->GetWorldCenter()));
}

void Rigidbody::setCenterOfMass(const glm::vec3& local) {
    centerOfMass_ = local;
    automaticCenterOfMass_ = false;
    ApplyMass();
}

void Rigidbody::ResetCenterOfMass() {
    automaticCenterOfMass_ = true;
    ApplyMass();
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    return body_ ? ToVec3(body_->body->GetWorldCenter()) : transform()->position();
}

float Rigidbody::inertia() const {
    if (!body_) return 0.0f;
    const b2Body* b = body_->body;
    b2Vec2 c = b->GetLocalCenter();
    // GetInertia is about the body's origin, so the parallel-axis term is taken off. With 2 kg
    // centred 3 m from the origin, a reading of 20 gives 20 - 2 * 9 = 2 kg·m².
    return b->GetInertia() - b->GetMass() * b2Dot(c, c);
}

glm::vec3 Rigidbody::velocity() const {
    return body_ ? ToVec3(body_->body->GetLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    if (body_) body_->body->SetLinearVelocity(ToB2(v));
}

glm::vec3 Rigidbody::angularVelocity() const {
    return glm::vec3(0.0f, 0.0f, body_ ? body_->body->GetAngularVelocity() : 0.0f);
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    if (body_) body_->body->SetAngularVelocity(w.z);
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    if (!body_) return glm::vec3(0.0f);
    return ToVec3(body_->body->GetLinearVelocityFromWorldPoint(ToB2(worldPoint)));
}

glm::vec3 Rigidbody::position() const {
    if (!body_) return transform()->position();
    // Box2D has no depth, so z comes from the value kept beside the body.
    return glm::vec3(ToVec2(body_->body->GetPosition()), body_->z);
}

glm::quat Rigidbody::rotation() const {
    if (!body_) return transform()->rotation();
    // Box2D holds only the turn about z; it is applied on top of the rest rotation.
    return RotationAboutZ(body_->body->GetAngle()) * body_->restRotation;
}

// Only records a target, so the pose read back is unchanged until the world acts on it. A second
// call before then replaces the first target.
void Rigidbody::MovePosition(const glm::vec3& position) {
    if (!body_) return;
    body_->hasMoveTarget = true;
    body_->moveTarget = ToB2(position);
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    if (!body_) return;
    body_->hasRotationTarget = true;
    body_->rotationTarget = AngleAboutZ(rotation);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    b2Body* b = body_->body;
    b2Vec2 f = ToB2(force);
    switch (mode) {
        case ForceMode::force:
            b->ApplyForceToCenter(f, true);
            break;
        case ForceMode::acceleration:
            // Multiplying by the mass cancels Box2D's division by it. For velocity_change below, 3
            // m/s on 4 kg becomes an impulse of 12 N·s, which adds 3 m/s.
            b->ApplyForceToCenter(b->GetMass() * f, true);
            break;
        case ForceMode::impulse:
            b->ApplyLinearImpulseToCenter(f, true);
            break;
        case ForceMode::velocity_change:
            b->ApplyLinearImpulseToCenter(b->GetMass() * f, true);
            break;
    }
}

void Rigidbody::AddRelativeForce(const glm::vec3& localForce, ForceMode mode) {
    AddForce(transform()->TransformDirection(localForce), mode);
}

// Force applied off the centre of mass also spins the body. Scaling by mass makes only the linear
// part independent of the mass.
void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                                   ForceMode mode) {
    if (!body_ || isKinematic_) return;
    b2Body* b = body_->body;
    b2Vec2 f = ToB2(force), p = ToB2(worldPoint);
    switch (mode) {
        case ForceMode::force:
            b->ApplyForce(f, p, true);
            break;
        case ForceMode::acceleration:
            b->ApplyForce(b->GetMass() * f, p, true);
            break;
        case ForceMode::impulse:
            b->ApplyLinearImpulse(f, p, true);
            break;
        case ForceMode::velocity_change:
            b->ApplyLinearImpulse(b->GetMass() * f, p, true);
            break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    b2Body* b = body_->body;
    float t = torque.z;
    switch (mode) {
        case ForceMode::force:
            b->ApplyTorque(t, true);
            break;
        case ForceMode::acceleration:
            // Box2D divides torque by the inertia about the centre of mass, which is what
            // inertia() returns; GetInertia would overshoot for an off-centre body.
            b->ApplyTorque(inertia() * t, true);
            break;
        case ForceMode::impulse:
            b->ApplyAngularImpulse(t, true);
            break;
        case ForceMode::velocity_change:
            b->ApplyAngularImpulse(inertia() * t, true);
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    b2Vec2 centre = ToB2(position);
    // Stays the point of application if no solid shape is found below.
    b2Vec2 at = body_->body->GetWorldCenter();
    float nearest = std::numeric_limits<float>::infinity();
    for (const PhysicsShape* s : body_->shapes) {
        if (s->collider->isTrigger() || s->fixtures.empty()) continue;
        bool inside = false;
        b2Vec2 p = world_->ClosestPoint(*s->collider, centre, &inside);
        if (inside) {
            // An earlier shape may already have moved the point, so it is set back to the centre
            // of mass.
            at = body_->body->GetWorldCenter();
            break;
        }
        float d = b2Distance(p, centre);
        if (d < nearest) {
            nearest = d;
            at = p;
        }
    }
    float distance = b2Distance(at, centre);
    // Beyond the radius the fall-off would turn negative and pull the body in. Inside it, force
    // 100 with radius 4 at distance 1 gives 75.
    if (radius > 0.0f && distance >= radius) return;
    float magnitude = radius > 0.0f ? force * (1.0f - distance / radius) : force;
    // The distance was measured from the true centre, so lowering it here tilts the push without
    // weakening it.
    b2Vec2 apparent = centre - b2Vec2(0.0f, upwardsModifier);
    b2Vec2 direction = at - apparent;
    // With the two points together there is no direction to normalize, so the push goes straight
    // up.
    if (direction.Normalize() < b2_epsilon) direction = b2Vec2(0.0f, 1.0f);
    AddForceAtPosition(ToVec3(magnitude * direction), ToVec3(at), mode);
}

bool Rigidbody::IsSleeping() const {
    return body_ && !body_->body->IsAwake();
}

void Rigidbody::Sleep() {
    // Box2D also clears the velocities and pending forces of a body put to sleep.
    if (body_) body_->body->SetAwake(false);
}

void Rigidbody::WakeUp() {
    if (body_) body_->body->SetAwake(true);
}
