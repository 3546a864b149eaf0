/*
 * Brings bodies into contact with a CircularSaw and checks the effects: every body is slowed in
 * each physics step it touches, and a limb also receives damage scaled to the length of the step.
 * DamagingLimb records what arrives so that each message can be examined. The last test covers the
 * sound, whose volume is the source's own times the stored effects volume.
 */
#include <gtest/gtest.h>

#include "DamagingLimb.h"
#include "LevelTest.h"
#include "level/CircularSaw.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "platform/storage/PlayerPrefs.h"
#include "stickman/CircularSawCollisionArgs.h"

namespace {

class CircularSawTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // Without gravity, a body changes speed through contact alone, which the speed checks rely
        // on.
        Physics::setGravity(glm::vec3(0.0f));
        saw = Box("Saw", {0, 0}, {1, 1}, 0, Layer::Ground)->AddComponent<CircularSaw>();
        saw->damage = 30.0f;
    }
    CircularSaw* saw = nullptr;
};

TEST_F(CircularSawTest, EveryContactStepHalvesTheSpeedAfterCappingItAtTwo) {
    struct Case {
        float speed;
        float afterFirstStep;
    };
    // 10 is over the limit and comes out of the first step at 2, while 1 is under it and is halved
    // to 0.5. The second step halves what is left, to about 1 and 0.25.
    for (const Case& c : {Case{10.0f, 2.0f}, Case{1.0f, 0.5f}}) {
        SCOPED_TRACE(c.speed);
        // Taking the sizes as full widths, the saw's top is at 0.5 and the body's bottom at 0.64 -
        // 0.15 = 0.49. They overlap by 0.01 and so touch from the first step.
        GameObject* body = Box("Body", {0.0f, 0.64f}, {0.3f, 0.3f}, 1);
        Rigidbody* rb = body->GetComponent<Rigidbody>();
        rb->setVelocity({c.speed, 0, 0});
        StepPhysics(1);
        const float first = glm::length(rb->velocity());
        EXPECT_NEAR(first, c.afterFirstStep, 0.1f * c.afterFirstStep);
        StepPhysics(1);
        EXPECT_NEAR(glm::length(rb->velocity()), first * 0.5f, 0.1f * first);
        DestroyImmediate(body);
    }
}

TEST_F(CircularSawTest, ALimbInContactTakesDamagePerSecondTimesTheStep) {
    GameObject* go = Box("Limb", {0.0f, 0.64f}, {0.3f, 0.3f}, 1, Layer::PlayerLimb);
    auto* limb = go->AddComponent<DamagingLimb>();
    StepPhysics(3);
    ASSERT_GE(limb->received.size(), 3u) << "on contact begin and on every stay";
    for (const OtherDamageArgs& args : limb->received) {
        const CircularSawCollisionArgs* cut = args.As<CircularSawCollisionArgs>();
        ASSERT_NE(cut, nullptr);
        // The saw's damage is a rate per second. With a step of 0.02 s, for example, 30 becomes
        // 0.6 for each contact step.
        EXPECT_FLOAT_EQ(cut->damage, 30.0f * Time::fixedDeltaTime());
        EXPECT_EQ(cut->collision.gameObject, go) << "the contact as the saw saw it";
    }
    // A plain body is slowed but has nothing to hurt.
    GameObject* crate = Box("Crate", {3.0f, 0.0f}, {0.3f, 0.3f}, 1);
    // The crate's near side has to travel from 2.85 to 0.5. At 3 units a second that takes about
    // 0.78 s, or 40 steps of 0.02 s, so 60 steps would reach the saw.
    crate->GetComponent<Rigidbody>()->setVelocity({-3, 0, 0});
    StepPhysics(60);
    EXPECT_LT(glm::length(crate->GetComponent<Rigidbody>()->velocity()), 2.0f);
}

TEST_F(CircularSawTest, TheSawsLoopPlaysAtTheEffectsVolume) {
    struct Case {
        bool stored;
        float effectsVolume;
        float expected;
    };
    // With nothing stored the source keeps its 0.8, and a stored 0.25 gives 0.8 * 0.25 = 0.2. A
    // stored 0 must silence the saw and not be mistaken for a missing setting.
    for (const Case& c :
         {Case{false, 0.0f, 0.8f}, Case{true, 0.25f, 0.2f}, Case{true, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.effectsVolume);
        if (c.stored)
            PlayerPrefs::SetFloat("effectsVolume", c.effectsVolume);
        else
            PlayerPrefs::DeleteKey("effectsVolume");
        GameObject* go = GameObject::Create("LoudSaw");
        auto* source = go->AddComponent<AudioSource>();
        source->setPlayOnAwake(false);
        // Set before the saw is added, because startVolume is expected to hold the source's own
        // volume and not the scaled one.
        source->setVolume(0.8f);
        auto* loud = go->AddComponent<CircularSaw>();
        Step(1);
        EXPECT_FLOAT_EQ(loud->startVolume, 0.8f);
        EXPECT_FLOAT_EQ(source->volume(), c.expected);
        DestroyImmediate(go);
    }
}

}  // namespace
