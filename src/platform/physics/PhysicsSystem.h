#pragma once

#include <memory>

#include "platform/app/EngineSystem.h"

class PhysicsWorld;

// The engine's physics: the main world (Rigidbody, Collider, joints, Physics queries) and
// the separate flat world (Rigidbody2D, Collider2D, Physics2D queries), which never touch.
//
// Each FixedStep, for both worlds: transforms moved by code go to their bodies (teleports),
// joints whose bodies appeared are made, kinematic targets, springs and drives are set; one
// Box2D step of Time::fixedDeltaTime() (8 velocity and 3 position iterations); every moving
// body's pose goes back to its transform, angular velocities are clamped. Then, for the main
// world, joints over their break limits give way, and collision, trigger and joint-break
// callbacks go to the components, outside Box2D.
//
// Drawing sees each moving body part of the way from its pose before the last step to its pose
// after it (how far the game clock has run past that step), so motion stays smooth when frames
// come faster than steps; game code always sees the simulated pose.
//
// Add it before anything is loaded: components enabled while there is no PhysicsSystem have
// no bodies until they are enabled again.
class PhysicsSystem final : public EngineSystem {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    PhysicsSystem();
    ~PhysicsSystem() override;

    // The engine's physics system, or null when none was added.
    static PhysicsSystem* instance();

    void FixedStep() override;
    // Moving bodies are drawn between their last two steps' poses, and put back afterwards.
    void Render() override;
    void AfterRender() override;
    // Drops every body, fixture, joint, contact and ignored pair; settings stay.
    void Reset() override;

    PhysicsWorld& world() { return *world_; }
    PhysicsWorld& flatWorld() { return *flatWorld_; }
    // Steps run since this system was made.
    long long stepCount() const { return stepCount_; }

private:
    std::unique_ptr<PhysicsWorld> world_;
    std::unique_ptr<PhysicsWorld> flatWorld_;
    long long stepCount_ = 0;
};
