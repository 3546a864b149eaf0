/*
 * Drives a particle system through whole frames and checks how many particles live, where they are
 * and how they are coloured. Most tests build a one-burst system with MakeBurst, change a few
 * settings before the first frame, then advance time with Step or RunFor. As the burst comes out
 * in the first frame after activation, settings that shape it must be in place before that Step.
 * The last test goes on to read pixels back from the rendered picture.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/math/Random.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/FieldCodec.h"

namespace {

class ParticleTest : public RenderFixture {
protected:
    // A system that only bursts, with fixed values unless a test sets ranges.
    ParticleSystem* MakeBurst(int count, float lifetime = 1, bool playOnAwake = true) {
        GameObject* go = GameObject::Create("sparks");
        // The object is inactive while it is configured, because activation is what starts a
        // playOnAwake system. Switched on at the end, it starts with the complete setup.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->setPlayOnAwake(playOnAwake);
        ps->setLooping(false);
        ps->setDuration(1);
        ps->setEmissionRate(0);
        ps->setBursts({{0, count}});
        ps->setStartLifetime({lifetime, lifetime});
        ps->setStartSpeed({2, 2});
        ps->setStartSize({0.2f, 0.2f});
        go->SetActive(true);
        return ps;
    }

    // Copies the positions out, so they outlive the system they came from.
    static std::vector<glm::vec2> Positions(const ParticleSystem& ps) {
        std::vector<glm::vec2> out;
        for (const auto& p : ps.particles()) out.push_back(p.position);
        return out;
    }
};

TEST_F(ParticleTest, ABurstEmitsItsCountOnceAndParticlesDieAtTheirLifetime) {
    ParticleSystem* ps = MakeBurst(25, 0.5f);
    EXPECT_EQ(ps->particleCount(), 0) << "nothing before the first frame";
    Step(1);
    EXPECT_EQ(ps->particleCount(), 25);
    Step(20);
    EXPECT_EQ(ps->particleCount(), 25) << "no second burst within the duration";
    EXPECT_TRUE(ps->isPlaying());
    Step(10);  // 31 frames: past half a second
    EXPECT_EQ(ps->particleCount(), 0);
    Step(40);  // past the duration as well
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, LoopingReplaysBurstsAndTheRateKeepsItsPace) {
    // A lifetime of 10 s outlasts the whole test, so the count equals everything emitted: 3 bursts
    // of 4 make 12.
    ParticleSystem* ps = MakeBurst(4, 10);
    ps->setLooping(true);
    ps->setDuration(0.5f);
    // Slightly more than 1 s, so that the burst due at exactly 1 s has surely happened.
    RunFor(1.01);
    EXPECT_EQ(ps->particleCount(), 12) << "bursts at 0, 0.5 and 1 s";
    // Without Clear the 12 burst particles would still be alive and add to the 60 that 30 per
    // second gives in 2 s.
    ps->Clear();
    ps->setBursts({});
    ps->setEmissionRate(30);
    RunFor(2);
    EXPECT_NEAR(ps->particleCount(), 60, 1);
}

TEST_F(ParticleTest, TheSameSeedEmitsTheSameParticles) {
    auto run = [&](std::uint32_t seed) {
        // Speed, size and start position are drawn from the shared random generator, so reseeding
        // it just before the system is built makes a run repeatable to the last bit.
        Random::InitState(seed);
        ParticleSystem* ps = MakeBurst(30);
        ps->setStartSpeed({1, 4});
        ps->setStartSize({0.1f, 0.5f});
        ps->setShapeRadius(0.5f);
        ps->setGravityModifier(0.3f);
        Step(20);
        std::vector<glm::vec2> positions = Positions(*ps);
        DestroyImmediate(ps->gameObject());
        return positions;
    };
    std::vector<glm::vec2> first = run(7);
    ASSERT_EQ(first.size(), 30u);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

TEST_F(ParticleTest, MultipliersScaleSpeedAndSizeAndGravityPullsDown) {
    ParticleSystem* ps = MakeBurst(1, 5);
    ps->setDirection(0);
    ps->setSpread(0);
    ps->setStartSpeedMultiplier(3);
    ps->setStartSizeMultiplier(2.5f);
    Step(1);
    ASSERT_EQ(ps->particleCount(), 1);
    const auto& p = ps->particles()[0];
    // Start speed 2 times 3 gives 6, and direction 0 without spread points along x. Size is 0.2
    // times 2.5.
    EXPECT_FLOAT_EQ(p.velocity.x, 6);
    EXPECT_FLOAT_EQ(p.velocity.y, 0);
    EXPECT_FLOAT_EQ(p.size, 0.5f);
    ps->setGravityModifier(0.5f);
    ps->Simulate(1);
    EXPECT_NEAR(ps->particles()[0].velocity.y, ParticleSystem::kGravity * 0.5f, 1e-4f);
    // 6 units in one second from the origin. The tolerance leaves no room for movement in the
    // frame that emitted the particle, so its motion must begin with Simulate.
    EXPECT_NEAR(ps->particles()[0].position.x, 6, 1e-3f);
}

TEST_F(ParticleTest, EveryActivationEmitsAgainAndDeactivationForgets) {
    ParticleSystem* ps = MakeBurst(10, 5);
    Step(1);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject()->SetActive(true);
    Step(1);
    EXPECT_EQ(ps->particleCount(), 10);

    ParticleSystem* idle = MakeBurst(10, 5, false);
    Step(5);
    EXPECT_EQ(idle->particleCount(), 0) << "without playOnAwake it waits for Play";
    idle->Emit(3);
    EXPECT_EQ(idle->particleCount(), 3);
    idle->Play();
    Step(1);
    // The 3 emitted by hand live 5 s and are still there when Play adds the burst of 10.
    EXPECT_EQ(idle->particleCount(), 13);
    idle->Stop();
    idle->Play();
    // Stop followed by Play rearms the burst. With the 13 still alive it would make 23, so the
    // limit of 15 is what holds the count.
    idle->setMaxParticles(15);
    Step(1);
    EXPECT_EQ(idle->particleCount(), 15) << "capped";
}

TEST_F(ParticleTest, ColourOverLifeFollowsTheGradientFromBirthToDeath) {
    ParticleSystem* ps = MakeBurst(1);
    EXPECT_EQ(ps->ColorAt(0.3f), Color::White()) << "no gradient, no change";
    Color orange = Color::FromHex(0xFFB347), red = Color::FromHex(0xFF5E3A);
    ps->setColorOverLifetime(Gradient({{0, orange}, {1, red}}, {{0, 1}, {1, 0}}));
    Color mid = ps->ColorAt(0.5f);
    Color expected = Color::Lerp(orange, red, 0.5f);
    EXPECT_NEAR(mid.r, expected.r, 1e-4f);
    EXPECT_NEAR(mid.g, expected.g, 1e-4f);
    // Alpha has its own keys, 1 at birth and 0 at death, hence 0.5 half-way.
    EXPECT_NEAR(mid.a, 0.5f, 1e-4f);
    EXPECT_NEAR(ps->ColorAt(1).a, 0, 1e-4f);
}

TEST_F(ParticleTest, DesignerFieldsReadRangesAndNumbers) {
    GameObject* go = GameObject::Create("fx");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    LoadContext ctx("prefabs/Explosion.json");
    ReadFields(*ps, nlohmann::json::parse(R"({"startSpeed": [1, 3], "startSize": 0.4,
        "bursts": [{"time": 0, "count": 30}], "colorOverLifetime": {"colors": [[0, "#FFB347"], [1, "#FF5E3A"]]},
        "gravityModifier": 0.2})"),
               ctx);
    EXPECT_EQ(ps->startSpeed(), (ParticleSystem::Range{1, 3}));
    // A single number stands for a range whose two ends are equal.
    EXPECT_EQ(ps->startSize(), (ParticleSystem::Range{0.4f, 0.4f}));
    ASSERT_EQ(ps->bursts().size(), 1u);
    EXPECT_EQ(ps->bursts()[0].count, 30);
    EXPECT_FLOAT_EQ(ps->gravityModifier(), 0.2f);
    EXPECT_EQ(ps->ColorAt(1), Color::FromHex(0xFF5E3A));
    // A reversed range, a text and a list of three must each be refused, with a message naming
    // both the file and the field. "start" is the part that the broken fields' names share.
    for (const char* broken : {R"({"startSpeed": [3, 1]})", R"({"startSpeed": "fast"})",
                               R"({"startLifetime": [1, 2, 3]})"}) {
        try {
            ReadFields(*ps, nlohmann::json::parse(broken), ctx);
            ADD_FAILURE() << "accepted " << broken;
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find("prefabs/Explosion.json"), std::string::npos);
            EXPECT_NE(std::string(e.what()).find("start"), std::string::npos) << e.what();
        }
    }
}

TEST_F(ParticleTest, ParticlesAreDrawnTintedOverTheirLife) {
    MakeCamera();
    ParticleSystem* ps = MakeBurst(1, 1);
    // Standing still and two units wide, the particle stays over the probe at the origin for its
    // whole life.
    ps->setStartSpeed({0, 0});
    ps->setStartSize({2, 2});
    ps->setStartColor(Color::FromHex(0x5E81AC));
    ps->setColorOverLifetime(Gradient({}, {{0, 1}, {1, 0}}));
    Image early = Frame();
    EXPECT_TRUE(Near(At(early, {0, 0}), ToRgba8(Color::FromHex(0x5E81AC)), 8));
    Step(28);
    Image half = Frame();  // half-way through its life: half faded into the sky
    Rgba8 mixed = At(half, {0, 0});
    Rgba8 sky = ToRgba8(Color::FromHex(kSky));
    EXPECT_FALSE(Near(mixed, sky, 10));
    EXPECT_FALSE(Near(mixed, ToRgba8(Color::FromHex(0x5E81AC)), 10));
    // 70 frames in all, past the one-second life, so the bare sky is back.
    Step(40);
    EXPECT_EQ(At(*render->LastFrame(), {0, 0}), sky);
}

}  // namespace
