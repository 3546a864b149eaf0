#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "combat/CombatRegistration.h"
#include "game/GameControllerBase.h"
#include "game/GameEvents.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Layers.h"
#include "platform/time/Time.h"
#include "stickman/BulletDamageArgs.h"
#include "stickman/IDamageable.h"
#include "support/BoxBuilder.h"
#include "support/EngineTest.h"

// Counts the reports a level controller gets from enemies.
class RecordingController : public GameControllerBase {
public:
    void OnEnemyDeath(IEnemyFigure* enemy) override { deaths.push_back(enemy); }
    std::vector<IEnemyFigure*> deaths;
};

// A body that keeps the bullets it is hit by.
class BulletTarget : public Component, public IDamageable {
public:
    void GetCollisionDamage(const CollisionDamageArgs&) override {}
    void GetBulletDamage(const BulletDamageArgs& args) override { bullets.push_back(args); }
    void GetOtherDamage(const OtherDamageArgs&) override {}
    std::vector<BulletDamageArgs> bullets;
};

// A fresh headless engine with physics and animation, every component type up to the
// combat's, an empty game-event bus and a level controller in the gameplay state.
class CombatTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterCombatComponents();
        GameEvents::UnregisterAllEvents();
        Engine::instance().AddSystem(std::make_unique<PhysicsSystem>());
        Engine::instance().AddSystem(std::make_unique<AnimationSystem>());
        controller = GameObject::Create("Controller")->AddComponent<RecordingController>();
        controller->SetGameState(GameState::gameplay);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Engine::instance().RemoveSystems();
        GameEvents::UnregisterAllEvents();
    }

    void StepPhysics(int steps = 1) { Step(steps, Time::fixedDeltaTime()); }
    // Game time moves on by `seconds` (at time scale 1), in frames short enough to be taken
    // whole.
    void Wait(float seconds) {
        const int frames = std::max(1, static_cast<int>(std::ceil(seconds / 0.05f)));
        Step(frames, seconds / static_cast<float>(frames));
    }

    // A box centred at `centre` on `layer`; mass 0 makes a static one.
    static GameObject* Box(const std::string& name, glm::vec2 centre, glm::vec2 size, float mass,
                           Layer layer = Layer::Default, bool trigger = false) {
        return MakeBox(name, centre, size, mass, layer, trigger);
    }
    // A target that records bullets, without gravity so it stays put.
    static BulletTarget* Target(const std::string& name, glm::vec2 centre, glm::vec2 size,
                                Layer layer = Layer::Default) {
        GameObject* go = Box(name, centre, size, 1.0f, layer);
        go->GetComponent<Rigidbody>()->setUseGravity(false);
        return go->AddComponent<BulletTarget>();
    }

    RecordingController* controller = nullptr;
};
