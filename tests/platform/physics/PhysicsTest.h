#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"
#include "support/EngineTest.h"

// A fresh engine with a physics system and a few builders. Steps are whole physics steps:
// each frame lasts exactly one fixed step.
class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterPhysicsComponents();
        Engine::instance().AddSystem(std::make_unique<PhysicsSystem>());
    }
    void TearDown() override {
        Engine::instance().RemoveSystems();
        EngineTest::TearDown();
    }

    static constexpr float g = 9.81f;
    static float dt() { return Time::fixedDeltaTime(); }
    static PhysicsSystem& physics() { return *PhysicsSystem::instance(); }

    void StepPhysics(int steps = 1) {
        for (int i = 0; i < steps; ++i) Engine::instance().Frame(Time::fixedDeltaTime());
    }

    // A box at `position` (its centre); mass 0 makes a static one.
    static GameObject* Box(const std::string& name, glm::vec2 position, glm::vec2 size,
                           float mass) {
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition(glm::vec3(position, 0.0f));
        if (mass > 0.0f) go->AddComponent<Rigidbody>()->setMass(mass);
        go->AddComponent<BoxCollider>()->setSize(glm::vec3(size, 1.0f));
        return go;
    }
    static GameObject* Ball(const std::string& name, glm::vec2 position, float radius, float mass) {
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition(glm::vec3(position, 0.0f));
        if (mass > 0.0f) go->AddComponent<Rigidbody>()->setMass(mass);
        go->AddComponent<CircleCollider>()->setRadius(radius);
        return go;
    }
    // Static ground 20 m wide whose top is at y = 0.
    static GameObject* Ground() { return Box("Ground", {0.0f, -0.5f}, {20.0f, 1.0f}, 0.0f); }
};
