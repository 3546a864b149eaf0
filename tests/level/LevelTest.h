#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "game/GameEvents.h"
#include "level/LevelRegistration.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Layers.h"
#include "platform/time/Time.h"
#include "support/BoxBuilder.h"
#include "support/EngineTest.h"

// A fresh headless engine with physics, every component type up to the level's, and an empty
// game-event bus.
class LevelTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterLevelComponents();
        GameEvents::UnregisterAllEvents();
        Engine::instance().AddSystem(std::make_unique<PhysicsSystem>());
    }
    void TearDown() override {
        EngineTest::TearDown();
        Engine::instance().RemoveSystems();
        GameEvents::UnregisterAllEvents();
    }

    // Frames of exactly one physics step each.
    void StepPhysics(int steps = 1) { Step(steps, Time::fixedDeltaTime()); }

    // A box centred at `centre` on `layer`; mass 0 makes a static one.
    static GameObject* Box(const std::string& name, glm::vec2 centre, glm::vec2 size, float mass,
                           Layer layer = Layer::Default, bool trigger = false) {
        return MakeBox(name, centre, size, mass, layer, trigger);
    }
};
