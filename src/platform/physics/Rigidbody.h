#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/scene/FieldCodec.h"

class PhysicsWorld;
struct PhysicsBody;

// How AddForce and its kin change a body's motion (m = mass, dt = the physics step):
//   force            N, spread over the next step: Δv = F·dt / m
//   acceleration     m/s², over the next step, whatever the mass: Δv = a·dt
//   impulse          N·s, at once: Δv = J / m
//   velocity_change  m/s, at once, whatever the mass: Δv = v
// Torques work the same with the moment of inertia in place of the mass.
enum class ForceMode { force, acceleration, impulse, velocity_change };
STICKFALL_ENUM_NAMES(ForceMode, "force", "acceleration", "impulse", "velocity_change");

// continuous: the body is swept each step so that it cannot pass through thin walls.
enum class CollisionDetectionMode { discrete, continuous };
STICKFALL_ENUM_NAMES(CollisionDetectionMode, "discrete", "continuous");

// A body of the main physics world. The colliders on its object and on children without a
// body of their own make its shape. While it is enabled on an active object the body follows
// its transform: after each step the body's world pose is written to the transform; a
// transform moved by code is pushed to the body before the next step (a teleport).
//
// Positions are metres with z = 0, rotations are about z. Angular velocities are radians per
// second (a maximum of 10 means 10 rad/s).
class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float kilograms);
    float drag() const { return drag_; }
    void setDrag(float perSecond);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float perSecond);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    CollisionDetectionMode collisionDetectionMode() const { return collisionDetection_; }
    void setCollisionDetectionMode(CollisionDetectionMode mode);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radiansPerSecond);

    // Centre of mass in the object's local space, m: the centroid of the solid colliders
    // unless set.
    glm::vec3 centerOfMass() const;
    void setCenterOfMass(const glm::vec3& local);
    void ResetCenterOfMass();
    glm::vec3 worldCenterOfMass() const;
    // Moment of inertia about the centre of mass, kg·m².
    float inertia() const;

    glm::vec3 velocity() const;  // m/s
    void setVelocity(const glm::vec3& metresPerSecond);
    glm::vec3 angularVelocity() const;  // (0, 0, rad/s)
    void setAngularVelocity(const glm::vec3& radiansPerSecond);
    // Velocity of the body at a world point, m/s.
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

    // The body's pose as of the last step or teleport.
    glm::vec3 position() const;
    glm::quat rotation() const;
    // A kinematic body moves there during the next step, pushing what is in the way; a
    // dynamic body is put there before the next step, keeping its velocity.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::force);
    void AddRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::force);
    // Only z counts: N·m for force, rad/s² for acceleration, N·m·s, rad/s.
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::force);
    // An explosion at `position`: applied at the point of the body's colliders closest to it
    // (the centre of mass when it is inside or there are no colliders), pointing away from it,
    // `force` at distance 0 falling off linearly to nothing at `radius` (radius 0: full force
    // at any distance). `upwardsModifier` (m) moves the apparent centre down for the direction
    // only, so that the blast lifts things.
    void AddExplosionForce(float force, const glm::vec3& position, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    template <class V>
    void Fields(V& v) {
        v("mass", mass_);
        v("drag", drag_);
        v("angularDrag", angularDrag_);
        v("useGravity", useGravity_);
        v("isKinematic", isKinematic_);
        v("freezeRotation", freezeRotation_);
        v("collisionDetection", collisionDetection_);
        v("maxAngularVelocity", maxAngularVelocity_);
        v("automaticCenterOfMass", automaticCenterOfMass_);
        v("centerOfMass", centerOfMass_);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class Joint;
    void ApplyMass();
    void KeepMassInRange();

    float mass_ = 1.0f;          // kg
    float drag_ = 0.0f;          // linear damping, 1/s
    float angularDrag_ = 0.05f;  // angular damping, 1/s
    bool useGravity_ = true;
    bool isKinematic_ = false;  // moved only by code (MovePosition), pushes dynamic bodies
    bool freezeRotation_ = false;
    CollisionDetectionMode collisionDetection_ = CollisionDetectionMode::discrete;
    float maxAngularVelocity_ = 7.0f;    // rad/s, clamped after each step
    bool automaticCenterOfMass_ = true;  // false: centerOfMass_ below is used
    glm::vec3 centerOfMass_{0.0f};       // object-local, m

    PhysicsBody* body_ = nullptr;
    PhysicsWorld* world_ = nullptr;  // where body_ lives
};
