#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/AnimationBindings.h"
#include "platform/animation/AnimationRegistration.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/math/Mathf.h"
#include "platform/resources/Assets.h"
#include "platform/scene/Register.h"
#include "platform/time/Time.h"
#include "support/EngineTest.h"

// Notes every message it gets, with the frame it came in, as "<argument>@<frame>".
class EventLog : public Component {
public:
    static std::vector<std::string>& journal() {
        static std::vector<std::string> lines;
        return lines;
    }
    void Hit(std::string argument) {
        journal().push_back(argument + "@" + std::to_string(Time::frameCount()));
    }
};

// A game-side component with a float that clips drive, like a limb's joint spring.
class TestLimb : public Component {
public:
    float spring = 200;
};

inline void RegisterAnimationTestTypes() {
    RegisterAnimationComponents();
    RegisterComponent<EventLog>("EventLog").Method("Hit", &EventLog::Hit);
    RegisterComponent<TestLimb>("TestLimb");
    AnimationBindings::RegisterFloat<TestLimb>("TestLimb.spring", &TestLimb::spring);
}

// An engine with the animation system and an assets folder of the test's own, where the
// test writes clips/ and animators/ files. A figure is "Figure" with "arm" and "arm/hand".
class AnimationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterAnimationTestTypes();
        EventLog::journal().clear();
        Assets::setRoot(assets.path());
        Engine::instance().AddSystem(std::make_unique<AnimationSystem>());
    }
    void TearDown() override {
        Engine::instance().RemoveSystems();
        EngineTest::TearDown();
    }

    void WriteClip(const std::string& name, const std::string& json) {
        assets.Write("clips/" + name + ".json", json);
    }
    void WriteController(const std::string& name, const std::string& json) {
        assets.Write("animators/" + name + ".json", json);
    }

    // A figure whose animator plays `controller`; null (with a failed assertion) when the
    // controller does not load.
    Animator* MakeFigure(const std::string& controller) {
        GameObject* figure = GameObject::Create("Figure");
        GameObject* arm = GameObject::Create("arm");
        arm->transform()->SetParent(figure->transform(), false);
        GameObject* hand = GameObject::Create("hand");
        hand->transform()->SetParent(arm->transform(), false);
        hand->transform()->setLocalPosition({1, 0, 0});
        figure->AddComponent<EventLog>();
        auto* animator = figure->AddComponent<Animator>();
        std::string error;
        auto loaded = AnimatorController::Load(controller, &error);
        EXPECT_TRUE(loaded) << error;
        if (!loaded) return nullptr;
        animator->setController(loaded);
        return animator;
    }
    static Transform* Arm(Animator* a) { return a->transform()->Find("arm"); }
    static Transform* Hand(Animator* a) { return a->transform()->Find("arm/hand"); }

    // Degrees between the local rotation of `t` about z and `degrees`, the short way.
    static float AngleOff(const Transform* t, float degrees) {
        return std::fabs(Mathf::DeltaAngle(Mathf::EulerAngles(t->localRotation()).z, degrees));
    }

    TempFolder assets;
};
