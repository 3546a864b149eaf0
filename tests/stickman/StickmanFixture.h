#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/animation/AnimationSystem.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Layers.h"
#include "platform/time/Time.h"
#include "stickman/StickmanAnimationController.h"
#include "stickman/StickmanPhysicsAnimation.h"
#include "stickman/StickmanPhysicsController.h"
#include "stickman/StickmanRegistration.h"
#include "stickman/StickmanSkeletonUtils.h"
#include "support/EngineTest.h"

// A fresh headless engine with physics and animation, every component type of the figure
// registered, and builders for the real figure and for level pieces.
class StickmanTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterStickmanComponents();
        Engine::instance().AddSystem(std::make_unique<PhysicsSystem>());
        Engine::instance().AddSystem(std::make_unique<AnimationSystem>());
    }
    void TearDown() override {
        EngineTest::TearDown();
        Engine::instance().RemoveSystems();
    }

    // Frames of exactly one physics step each.
    void StepPhysics(int steps = 1) { Step(steps, Time::fixedDeltaTime()); }
    void RunPhysicsFor(float seconds) {
        StepPhysics(static_cast<int>(seconds / Time::fixedDeltaTime() + 0.5f));
    }

    // A static box whose top edge is at `top`, on the given layer.
    static GameObject* Slab(const std::string& name, glm::vec2 centre, glm::vec2 size,
                            Layer layer = Layer::Ground) {
        GameObject* go = GameObject::Create(name);
        go->setLayer(static_cast<int>(layer));
        go->transform()->setPosition(glm::vec3(centre, 0.0f));
        go->AddComponent<BoxCollider>()->setSize(glm::vec3(size, 1.0f));
        return go;
    }
    // Ground 40 m wide with its top at y = top.
    static GameObject* Ground(float top = 0.0f) {
        return Slab("Ground", {0.0f, top - 0.5f}, {40.0f, 1.0f});
    }

    // The figure of the game, standing with its feet at `feet`, initialised the way its owner
    // does it (ragdoll graphics hidden first).
    struct Figure {
        GameObject* root = nullptr;
        StickmanPhysicsAnimation* physicsAnimation = nullptr;
        StickmanPhysicsController* physics = nullptr;
        StickmanAnimationController* animation = nullptr;
    };
    Figure SpawnFigure(glm::vec2 feet = {0.0f, 0.0f}, bool initialise = true) {
        GameObject* prefab = Resources::Load("Stickman/Stickman");
        EXPECT_NE(prefab, nullptr);
        Figure f;
        if (!prefab) return f;
        f.root = Instantiate(prefab, glm::vec3(feet, 0.0f), glm::quat(1, 0, 0, 0));
        f.physicsAnimation = f.root->GetComponent<StickmanPhysicsAnimation>();
        f.physics = f.physicsAnimation->physicsController.get();
        f.animation = f.physicsAnimation->animationController.get();
        if (initialise) {
            f.physics->ShowAllGraphics(false);
            f.physicsAnimation->Initialize();
        }
        return f;
    }

    static StickmanPhysicsLimb* PhysicsLimb(const Figure& f, const std::string& name) {
        return StickmanSkeletonUtils::GetSkeletonPhysicsLimb(f.physics, name);
    }
    static StickmanAnimationLimb* AnimationLimb(const Figure& f, const std::string& name) {
        return StickmanSkeletonUtils::GetSkeletonAnimationLimb(f.animation, name);
    }
};
