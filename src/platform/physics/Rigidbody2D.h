#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/scene/FieldCodec.h"

class PhysicsWorld;
struct PhysicsBody;

enum class RigidbodyType2D { dynamic, kinematic, static_body };
STICKFALL_ENUM_NAMES(RigidbodyType2D, "dynamic", "kinematic", "static");

// force: N over the next step (Δv = F·dt / m); impulse: N·s at once (Δv = J / m).
enum class ForceMode2D { force, impulse };
STICKFALL_ENUM_NAMES(ForceMode2D, "force", "impulse");

// A body of the flat physics world (Physics2D), which never meets the main world's bodies.
// Its Collider2D components on the object and children without a body make its shape; pose
// and transform stay in step as for Rigidbody. Rotations here are degrees about z and angular
// velocities degrees per second.
class Rigidbody2D final : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void setBodyType(RigidbodyType2D type);
    float mass() const { return mass_; }
    void setMass(float kilograms);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    float drag() const { return drag_; }
    void setDrag(float perSecond);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float perSecond);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);

    glm::vec2 velocity() const;  // m/s
    void setVelocity(const glm::vec2& metresPerSecond);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degreesPerSecond);
    glm::vec2 position() const;  // m
    float rotation() const;      // degrees
    void MovePosition(const glm::vec2& position);
    void MoveRotation(float degrees);
    void AddForce(const glm::vec2& force, ForceMode2D mode = ForceMode2D::force);
    // At a world point off the centre of mass the force also turns the body.
    void AddForceAtPosition(const glm::vec2& force, const glm::vec2& worldPoint,
                            ForceMode2D mode = ForceMode2D::force);
    // Body-local, m: the centroid of the solid colliders until set.
    glm::vec2 centerOfMass() const;
    void setCenterOfMass(const glm::vec2& local);
    glm::vec2 worldCenterOfMass() const;
    // N·m (force) or N·m·s (impulse).
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::force);

    template <class V>
    void Fields(V& v) {
        v("bodyType", bodyType_);
        v("mass", mass_);
        v("gravityScale", gravityScale_);
        v("drag", drag_);
        v("angularDrag", angularDrag_);
        v("freezeRotation", freezeRotation_);
        v("automaticCenterOfMass", automaticCenterOfMass_);
        v("centerOfMass", centerOfMass_);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Collider2D;
    void ApplyMass();
    RigidbodyType2D bodyType_ = RigidbodyType2D::dynamic;
    float mass_ = 1.0f;          // kg
    float gravityScale_ = 1.0f;  // multiple of Physics2D::gravity
    float drag_ = 0.0f;          // linear damping, 1/s
    float angularDrag_ = 0.05f;  // angular damping, 1/s
    bool freezeRotation_ = false;
    bool automaticCenterOfMass_ = true;  // false: centerOfMass_ below is used
    glm::vec2 centerOfMass_{0.0f};       // body-local, m

    PhysicsBody* body_ = nullptr;
    PhysicsWorld* world_ = nullptr;
};
