/*
 * Drives the main and flat worlds side by side through stepping, drawing and reset. Each fixed
 * step advances both by the same time and then delivers their events. Render shows in-between
 * poses, which AfterRender must undo before game code runs again.
 */
#include "platform/physics/PhysicsSystem.h"

#include "platform/app/Engine.h"
#include "platform/app/FrameStats.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/time/Time.h"

PhysicsSystem::PhysicsSystem()
    : world_(std::make_unique<PhysicsWorld>(true)),
      flatWorld_(std::make_unique<PhysicsWorld>(true)) {}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::instance() {
    return Engine::instance().GetSystem<PhysicsSystem>();
}

void PhysicsSystem::FixedStep() {
    const double start = FrameStats::Now();
    float dt = Time::fixedDeltaTime();
    world_->Step(dt);
    flatWorld_->Step(dt);
    ++stepCount_;
    // Callbacks wait until both worlds have stepped, so a handler finds them at the same moment
    // and stepCount already raised.
    world_->DeliverEvents();
    flatWorld_->DeliverEvents();
    FrameStats& stats = FrameStats::instance();
    stats.AddPhysics(FrameStats::Now() - start);
    stats.SetCounts(world_->box2d().GetBodyCount() + flatWorld_->box2d().GetBodyCount(),
                    world_->touchingContacts() + flatWorld_->touchingContacts());
}

void PhysicsSystem::Render() {
    // Poses between steps are for the eye only.
    if (!Engine::instance().drawsFrames()) return;
    const double step = Time::fixedDeltaTime();
    // With a step of 0.02 s and the clock 0.005 s past it, alpha is 0.25. Subtracting as doubles
    // keeps that small difference exact enough in long runs.
    const float alpha =
        static_cast<float>((Time::timeAsDouble() - Time::fixedTimeAsDouble()) / step);
    world_->ShowInterpolatedPoses(alpha);
    flatWorld_->ShowInterpolatedPoses(alpha);
}

void PhysicsSystem::AfterRender() {
    world_->RestorePoses();
    flatWorld_->RestorePoses();
}

void PhysicsSystem::Reset() {
    world_->Clear();
    flatWorld_->Clear();
}
