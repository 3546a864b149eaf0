#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsTest.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HingeJoint.h"

namespace {

class DeterminismTest : public PhysicsTest {
protected:
    // A pile of boxes and balls and a sprung chain swinging into it, stepped `steps` times;
    // returns every body's position, angle and velocity, as raw floats.
    std::vector<float> Run(int steps) {
        Ground();
        std::vector<Rigidbody*> bodies;
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 5 - row / 2; ++col) {
                glm::vec2 at(-1.0f + 0.9f * col + 0.3f * row, 0.5f + 1.05f * row);
                GameObject* go = (row + col) % 3 == 0 ? Ball("Ball", at, 0.4f, 1.0f)
                                                      : Box("Box", at, {0.8f, 0.8f}, 1.5f);
                bodies.push_back(go->GetComponent<Rigidbody>());
            }
        Rigidbody* previous = nullptr;
        for (int i = 0; i < 6; ++i) {
            GameObject* link = GameObject::Create("Link");
            link->transform()->setPosition({-6.0f + 0.6f * i, 6.0f, 0.0f});
            Rigidbody* rb = link->AddComponent<Rigidbody>();
            rb->setMass(0.3f);
            auto* capsule = link->AddComponent<CapsuleCollider>();
            capsule->setDirection(CapsuleDirection::x_axis);
            capsule->setRadius(0.1f);
            capsule->setHeight(0.6f);
            auto* hinge = link->AddComponent<HingeJoint>();
            hinge->setAnchor({-0.3f, 0.0f, 0.0f});
            hinge->setConnectedBody(previous);
            hinge->setUseSpring(true);
            hinge->setSpring({i == 0 ? 5.0f : 2000.0f, 2.0f, -10.0f});
            bodies.push_back(rb);
            previous = rb;
        }
        StepPhysics(steps);
        std::vector<float> state;
        for (Rigidbody* rb : bodies) {
            glm::vec3 p = rb->position(), v = rb->velocity();
            state.insert(state.end(),
                         {p.x, p.y, rb->rotation().z, v.x, v.y, rb->angularVelocity().z});
        }
        return state;
    }
};

TEST_F(DeterminismTest, SameSceneSteppedTwiceGivesIdenticalBits) {
    std::vector<float> first = Run(2000);
    // A fresh engine, as a new run of the game would have.
    Engine::instance().RemoveSystems();
    Engine::instance().Reset();
    Engine::instance().AddSystem(std::make_unique<PhysicsSystem>());
    std::vector<float> second = Run(2000);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // The run did something: the chain swung and the pile is not where it was built.
    Engine::instance().Reset();
    std::vector<float> start = Run(0);
    EXPECT_NE(std::memcmp(first.data(), start.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
