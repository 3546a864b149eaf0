/*
 * Runs the effects on a live engine: pooled particles and sound players, music, random sound names
 * and floating icons. A typical test spawns something through EffectsManager, lets game time pass
 * with Step or RunFor, and then looks at whether the object is active, back in the pool or
 * destroyed. Pooled objects are grouped by their template's name; a push turns them inactive and a
 * later pop turns the same object active again. Throttling and the return to the pool both depend
 * on elapsed time, so many waits end just before or just after a limit.
 */
#include <gtest/gtest.h>

#include "effects/EffectsManager.h"
#include "effects/EffectsRegistration.h"
#include "effects/FloatingInGameNotification.h"
#include "game/GameControllerBase.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Register.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "support/EngineTest.h"

namespace {

class EffectsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterEffectsComponents();
        Engine::instance().AddSystem(std::make_unique<AnimationSystem>());
        Step(1);  // game time moves past 0
        effects = EffectsManager::instance();
    }
    // The systems are removed last, so the AnimationSystem is still there while the base class
    // tears down. Every SetUp adds one, so the removal keeps them from adding up from test to
    // test.
    void TearDown() override {
        EngineTest::TearDown();
        Engine::instance().RemoveSystems();
    }
    EffectsManager* effects = nullptr;
};

// A pooled object of its own, to check the pool's order rules without the effects' delays.
class Pooled : public OrvexPoolObject {};

TEST_F(EffectsTest, PoolHandsBackCopiesInPushOrderUnderTheTemplatesName) {
    // Component types are registered for the whole process, so the static flag keeps a repeated
    // run of this test from registering Pooled again.
    static bool registered = false;
    if (!registered) RegisterComponent<Pooled>("TestPooled");
    registered = true;
    GameObject* templateObject = GameObject::Create("Spark");
    Pooled* original = templateObject->AddComponent<Pooled>();
    OrvexPoolManager* pool = OrvexPoolManager::instance();
    Pooled* first = pool->PopOrCreate(original);
    Pooled* second = pool->PopOrCreate(original);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Group(), "Spark") << "a copy keeps its template's name";
    EXPECT_TRUE(first->gameObject()->activeSelf());
    // Pushed in the order first, second; the pops below return them in that same order, so a group
    // works as a queue and not as a stack.
    first->Push();
    second->Push();
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_TRUE(pool->Contains("Spark"));
    // A pop with a pose also moves a reused copy, here to (1, 2, 0). The glm::quat constructor
    // takes w first, so (1, 0, 0, 0) is no rotation.
    EXPECT_EQ(pool->PopOrCreate(original, {1, 2, 0}, glm::quat(1, 0, 0, 0)), first);
    EXPECT_EQ(first->transform()->position(), glm::vec3(1, 2, 0));
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(pool->PopOrCreate(original), second);
    EXPECT_FALSE(pool->Contains("Spark")) << "the pop that empties a group removes it";
}

TEST_F(EffectsTest, PoolRefusesPushesBeyondItsGroupLimit) {
    // A separate pool with a limit of 3. The pushes see 0, 1 and 2 groups: 0 + 1 and 1 + 1 are
    // below 3, but 2 + 1 is not, so the third is refused.
    PoolManager<std::string, Ref<OrvexPoolObject>> pool(3);
    LogCapture log;
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < 3; ++i) {
        GameObject* go = GameObject::Create("group" + std::to_string(i));
        objects.emplace_back(go);
        pool.Push(go->name(), Ref<OrvexPoolObject>(go->AddComponent<Pooled>()));
    }
    EXPECT_EQ(pool.InstanceCount(), 2) << "groups + 1 must stay below the limit";
    EXPECT_EQ(log.Count("Failed push!"), 1);
    // The refused object is checked after a frame, by which time its destruction has been carried
    // out and its Ref tests false.
    Step(1);
    EXPECT_FALSE(objects[2]) << "a refused object is destroyed";
    EXPECT_TRUE(objects[0]);
}

TEST_F(EffectsTest, ParticleKindsAreThrottledByTheirDelays) {
    struct Case {
        const char* name;
        std::function<bool()> spawn;
        double gap;  // seconds between the two spawns
        bool secondSpawns;
    };
    // A throttled spawn returns null, which the lambda turns into false.
    auto blood = [&] {
        return effects->SummonParticle<BloodParticle>({}, {1, 0, 0, 0}) != nullptr;
    };
    auto dust = [&] { return effects->SummonParticle<DustParticle>({}, {1, 0, 0, 0}) != nullptr; };
    // The gaps lie on both sides of each kind's delay: blood's is somewhere between 0.3 s and 0.6
    // s, and dust's is above 0 but no more than about 0.15 s.
    const Case cases[] = {
        {"blood 0.3 s apart: the second is dropped", blood, 0.3, false},
        {"blood 0.6 s apart: both", blood, 0.6, true},
        {"dust in one frame: the second is dropped", dust, 0, false},
        {"dust 0.15 s apart: both", dust, 0.15, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A full second outlasts the delays of both kinds, so a spawn in the case before cannot
        // throttle the first spawn of this one.
        RunFor(1.0);
        ASSERT_TRUE(c.spawn());
        // With a gap of 0 no frame may run, because both spawns have to fall into the same one.
        if (c.gap > 0) RunFor(c.gap);
        EXPECT_EQ(c.spawn(), c.secondSpawns);
    }
}

TEST_F(EffectsTest, ParticleGoesBackToThePoolAfterItsDelay) {
    DustParticle* dust = effects->SummonParticle<DustParticle>({3, 1, 0}, {1, 0, 0, 0});
    ASSERT_NE(dust, nullptr);
    EXPECT_EQ(dust->transform()->position(), glm::vec3(3, 1, 0));
    ASSERT_TRUE(dust->ps);
    Step(2);
    EXPECT_GT(dust->ps->particleCount(), 0) << "a spawned burst emits";
    // Together with the two frames above, about 4.93 s have passed after this and the dust is
    // still out. Another 0.2 s makes about 5.13 s, and it is back in the pool.
    RunFor(4.9);
    EXPECT_TRUE(dust->gameObject()->activeSelf());
    RunFor(0.2);
    EXPECT_FALSE(dust->gameObject()->activeSelf());
    EXPECT_TRUE(OrvexPoolManager::instance()->Contains("Dust"));
    RunFor(0.2);
    EXPECT_EQ(effects->SummonParticle<DustParticle>({}, {1, 0, 0, 0}), dust) << "reused";
}

TEST_F(EffectsTest, SoundsAreThrottledAndOneShotsReturnAfterLengthOverPitch) {
    ASSERT_EQ(effects->sounds.count("swoosh"), 1u);
    // An unknown name gives null, just as a throttled one does. The assertion above makes sure
    // that a null for "swoosh" below can only mean throttling.
    EXPECT_EQ(effects->PlaySoundOnce("no-such-sound"), nullptr);
    RunFor(0.2);  // every name counts as last started at time 0
    EXPECT_NE(effects->PlaySoundOnce("swoosh", {}, 0.1f), nullptr);
    EXPECT_EQ(effects->PlaySoundOnce("swoosh", {}, 0.1f), nullptr) << "same frame";
    RunFor(0.05);
    EXPECT_EQ(effects->PlaySoundOnce("swoosh", {}, 0.1f), nullptr) << "within 0.1 s";
    // Counted from the sound that did play, 0.05 + 0.1 = 0.15 s have now passed, which is more
    // than the 0.1 s asked for.
    RunFor(0.1);
    EXPECT_NE(effects->PlaySoundOnce("swoosh", {}, 0.1f), nullptr);
    EXPECT_NE(effects->PlaySoundOnce("gun-shot", {}, 0.1f), nullptr) << "names are apart";

    // A 1 s clip at pitch 0.5 comes back 1 / 0.5 + 0.5 = 2.5 s after it starts.
    std::vector<float> second(44100, 0.1f);
    effects->sounds["test-second"] = std::make_shared<AudioClip>("test-second", second);
    // A delay of 0 keeps the throttle from holding this sound back.
    effects->soundsPlayDelays["test-second"] = 0;
    SoundPlayerInstance* player = effects->PlaySoundOnce("test-second", {1.0f, 0.5f});
    ASSERT_NE(player, nullptr);
    // 2.4 s is short of the 2.5 s worked out above and 2.4 + 0.15 = 2.55 s is past it, so the
    // return is pinned between the two.
    RunFor(2.4);
    EXPECT_TRUE(player->gameObject()->activeSelf());
    RunFor(0.15);
    EXPECT_FALSE(player->gameObject()->activeSelf());
}

// A level controller whose scene changes are asked for by the test.
class SceneChanger : public GameControllerBase {
public:
    void Change(const std::string& scene) { ChangeScene(scene, true); }
};

TEST_F(EffectsTest, ScenesComeAndGoWithoutStrandingPooledEffects) {
    // Each scene holds one object with a name of its own, by which playAndLeave can tell that the
    // right scene was loaded.
    UseSceneStandIns({{"Parkour_0", R"({"objects": [{"name": "Level A"}]})"},
                      {"Parkour_1", R"({"objects": [{"name": "Level B"}]})"}});
    // Every copy of the two pooled kinds, out of the pool or in it.
    auto copies = [] {
        return FindObjectsOfType<DustParticle>(true).size() +
               FindObjectsOfType<SoundPlayerInstance>(true).size();
    };
    // A burst and a one-shot sound, then the level changes before either is done.
    auto playAndLeave = [&](int visit) {
        const char* next = visit % 2 ? "Parkour_1" : "Parkour_0";
        // Both effects are held as Refs, because they are looked at again after a scene change
        // that could destroy objects.
        Ref<DustParticle> dust = effects->SummonParticle<DustParticle>({}, {1, 0, 0, 0});
        Ref<SoundPlayerInstance> sound = effects->PlaySoundOnce("swoosh");
        // Inside a lambda an ASSERT ends only the lambda, so after a failure here the loop below
        // still goes on to the next visit.
        ASSERT_TRUE(dust);
        ASSERT_TRUE(sound);
        GameObject::Create("Controller")->AddComponent<SceneChanger>()->Change(next);
        RunFor(6.0);  // the change under its cover, then longer than a burst stays out
        ASSERT_NE(GameObject::Find(visit % 2 ? "Level B" : "Level A"), nullptr) << next;
        EXPECT_FALSE(dust->gameObject()->activeSelf()) << "the burst went back to the pool";
        EXPECT_FALSE(sound->gameObject()->activeSelf()) << "the sound player went back";
    };
    playAndLeave(1);
    // The first visit has to create its copies, so the count after it is the base. If a change
    // stranded a copy, the next visit would need a new one and the count would grow over the 19
    // visits that follow.
    std::size_t afterOne = copies();
    for (int visit = 2; visit <= 20; ++visit) {
        SCOPED_TRACE("scene change " + std::to_string(visit));
        playAndLeave(visit);
    }
    EXPECT_EQ(copies(), afterOne) << "each change reused what the pool held";
    EXPECT_TRUE(OrvexPoolManager::instance()->Contains("Dust"));
}

TEST_F(EffectsTest, MusicStartsOnlyOnce) {
    effects->PlayMusic();
    SoundPlayerInstance* music = effects->musicPlayer.get();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->audioSource->loop());
    EXPECT_FLOAT_EQ(music->audioSource->volume(), 0.2f);
    effects->PlayMusic();
    EXPECT_EQ(effects->musicPlayer.get(), music);
    RunFor(30);
    EXPECT_TRUE(music->gameObject()->activeSelf()) << "a loop never returns by itself";
}

TEST_F(EffectsTest, RandomNamesComeFromTheirLists) {
    std::set<std::string> screams, impacts;
    // 200 draws make a missing name very unlikely: with four equally likely names, the chance of
    // missing a given one is 0.75 to the power of 200, about 1e-25.
    for (int i = 0; i < 200; ++i) {
        screams.insert(effects->GetPlayerRandomScreamSoundName());
        impacts.insert(effects->GetPlayerRandomImpactSoundName());
    }
    EXPECT_EQ(screams, (std::set<std::string>{"scream_0", "scream_2", "scream_3"}));
    EXPECT_EQ(impacts, (std::set<std::string>{"impact_1", "impact_3", "impact_4", "impact_5"}));
}

TEST_F(EffectsTest, FloatingIconFollowsOrDestroysItselfFarFromItsTarget) {
    for (bool following : {false, true}) {
        SCOPED_TRACE(following ? "following" : "not following");
        GameObject* target = GameObject::Create("Target");
        target->transform()->setPosition({0, 0, 0});
        effects->SummonFloatingIcon("EnemyDeathIcon", target->transform(), {0, 1, 0}, {0, 0, 0},
                                    TargetRelativeOffset::world);
        // The icon is found by its type, so the single match in the second pass depends on the
        // first pass having left none behind.
        auto icons = FindObjectsOfType<FloatingInGameNotification>();
        ASSERT_EQ(icons.size(), 1u);
        Ref<FloatingInGameNotification> icon(icons[0]);
        icon->enableFollowingTarget = following;
        icon->alphaCurveTime = 100;  // keep the fade from ending the test
        target->transform()->setPosition({10, 0, 0});
        RunFor(1.0);
        if (!following) {
            EXPECT_FALSE(icon);
        } else {
            ASSERT_TRUE(icon);
            // The icon does not land on its target. After the 10 unit jump its anchor point, which
            // is its position plus the offset, trails about 3 units away.
            glm::vec3 anchor = icon->icon->position() + icon->lineAnchorOffset;
            EXPECT_NEAR(glm::length(anchor - target->transform()->position()), 3.0f, 0.1f);
            Destroy(icon->gameObject());
        }
        Destroy(target);
        // One frame clears away the destroyed target and icon before the next pass counts icons.
        Step(1);
    }
}

TEST_F(EffectsTest, ExplosionPlaysItsFlashAtRealSpeed) {
    Time::setTimeScale(0.25f);
    ExplosionParticle* boom = effects->SummonParticle<ExplosionParticle>({}, {1, 0, 0, 0});
    ASSERT_NE(boom, nullptr);
    ASSERT_TRUE(boom->animator);
    EXPECT_TRUE(boom->isActive);
    Step(2);
    // "speed" is 1 divided by the scaled frame time. A frame of 1/60 s at a time scale of 0.25
    // counts as 0.25 / 60, about 0.00417 s, which gives 240; the slower the game, the higher the
    // value.
    EXPECT_NEAR(boom->animator->GetFloat("speed"), 1.0f / (0.25f / 60.0f), 1.0f);
    EXPECT_TRUE(boom->animator->IsInState("explode"));
}

}  // namespace
