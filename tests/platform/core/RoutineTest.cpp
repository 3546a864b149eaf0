/*
 * Runs routines and engine clocks frame by frame to check when a wait resumes, what ends a
 * routine, and how time scale, pausing and the frame cap act on each clock. Waiter's routines
 * record a time, a count or a flag as they resume; a test starts one through StartRoutine,
 * advances the engine with Step (frames) or RunFor (seconds), then reads the record. The engine is
 * a single shared instance, so the table-driven tests reset it before each case.
 */
#include <gtest/gtest.h>

#include "platform/time/Time.h"
#include "support/EngineTest.h"

namespace {

// Records the game and real time at which each of its routines resumed.
class Waiter : public Component {
public:
    // Both lists grow together, so one index in the two belongs to the same resume.
    std::vector<float> gameTimes, realTimes;
    int ticks = 0;
    bool finished = false;

    Routine WaitGame(float seconds) {
        co_await WaitSeconds(seconds);
        gameTimes.push_back(Time::time());
        realTimes.push_back(Time::realtimeSinceStartup());
        // Set last, so a test that sees it true can read entry 0 of both lists.
        finished = true;
    }
    Routine WaitReal(float seconds) {
        co_await WaitSecondsRealtime(seconds);
        gameTimes.push_back(Time::time());
        realTimes.push_back(Time::realtimeSinceStartup());
        finished = true;
    }
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    // The waiting condition keeps the pointer, so the flag has to stay alive until the routine has
    // finished.
    Routine UntilFlag(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        finished = true;
    }
};

class RoutineTest : public EngineTest {
protected:
    Waiter* MakeWaiter() { return GameObject::Create("W")->AddComponent<Waiter>(); }
};

TEST_F(RoutineTest, GameAndRealTimeWaitsUnderTimeScale) {
    struct Case {
        const char* name;
        bool realtime;
        float scale;
        double expectedReal;  // seconds of real time until the routine resumes
    };
    const Case cases[] = {
        {"game time at scale 1", false, 1.0f, 1.0},
        {"game time at scale 0.1 takes ten times as long", false, 0.1f, 10.0},
        {"real time ignores the scale", true, 0.1f, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The checks below take the absolute real time for the length of the wait, which needs a
        // clock that starts from zero in each case.
        Engine::instance().Reset();
        Time::setTimeScale(c.scale);
        Waiter* w = MakeWaiter();
        w->StartRoutine(c.realtime ? w->WaitReal(1.0f) : w->WaitGame(1.0f));
        double frame = 1.0 / 60.0;
        int frames = 0;
        // The limit turns a wait that never ends into a failed assertion. The slowest case needs
        // about 600 frames (10 s at 1/60 s), well under 2000.
        while (!w->finished && frames < 2000) {
            Step(1, frame);
            ++frames;
        }
        ASSERT_TRUE(w->finished);
        // Routines resume on frame boundaries, so one may be up to a frame late but, rounding
        // aside, not early.
        EXPECT_NEAR(w->realTimes[0], c.expectedReal, frame + 1e-4);
        EXPECT_GE(w->realTimes[0], c.expectedReal - 1e-4);
    }
}

TEST_F(RoutineTest, GameTimeWaitNeverEndsAtTimeScaleZero) {
    Time::setTimeScale(0);
    Waiter* w = MakeWaiter();
    w->StartRoutine(w->WaitGame(0.1f));
    RunFor(3.0);
    EXPECT_FALSE(w->finished);
}

TEST_F(RoutineTest, RoutineRunsAtOnceUntilItsFirstWaitThenOncePerFrame) {
    Waiter* w = MakeWaiter();
    w->StartRoutine(w->Tick());
    EXPECT_EQ(w->ticks, 1);
    Step(3);
    EXPECT_EQ(w->ticks, 4);
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwner) {
    struct Case {
        const char* name;
        std::function<void(Waiter*)> end;
        bool resumesLater;
    };
    const Case cases[] = {
        {"destroying the object", [](Waiter* w) { Destroy(w->gameObject()); }, false},
        {"deactivating the object", [](Waiter* w) { w->gameObject()->SetActive(false); }, false},
        {"StopAllRoutines", [](Waiter* w) { w->StopAllRoutines(); }, false},
        {"disabling only the component keeps it running",
         [](Waiter* w) { w->setEnabled(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::instance().Reset();
        Waiter* w = MakeWaiter();
        // The first case destroys the component, so from here on the checks go through ref and
        // test it before use.
        Ref<Waiter> ref(w);
        w->StartRoutine(w->Tick());
        Step(1);
        c.end(w);
        Step(1);
        int ticks = ref ? ref->ticks : -1;
        // Waking the object again shows that a routine ended by deactivation does not resume with
        // it.
        if (ref && ref->gameObject()) ref->gameObject()->SetActive(true);
        Step(2);
        if (c.resumesLater) {
            ASSERT_TRUE(ref);
            EXPECT_GT(ref->ticks, ticks);
        } else if (ref) {
            EXPECT_EQ(ref->ticks, ticks) << "a stopped routine must not come back";
        }
        EXPECT_EQ(World::instance().routines().count(), c.resumesLater ? 1u : 0u);
    }
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatOne) {
    Waiter* w = MakeWaiter();
    bool flag = false;
    RoutineHandle tick = w->StartRoutine(w->Tick());
    w->StartRoutine(w->UntilFlag(&flag));
    w->StopRoutine(tick);
    int ticks = w->ticks;
    Step(2);
    EXPECT_EQ(w->ticks, ticks);
    EXPECT_FALSE(w->finished);
    // The other routine was still waiting, so the next frame's check sees the flag and finishes
    // it.
    flag = true;
    Step(1);
    EXPECT_TRUE(w->finished);
}

TEST_F(RoutineTest, FixedClockStepsEveryFiftiethOfAGameSecond) {
    struct Counter : Component {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* c = GameObject::Create("C")->AddComponent<Counter>();
    Step(1);  // Start runs; the first step is due after 0.02 s
    RunFor(1.0);
    // 1 s / 0.02 s gives 50 steps; at half speed a real second holds only 25. The tolerance covers
    // a step falling just across the boundary.
    EXPECT_NEAR(c->fixed, 50, 1);
    Time::setTimeScale(0.5f);
    int before = c->fixed;
    RunFor(1.0);
    EXPECT_NEAR(c->fixed - before, 25, 1);
}

TEST_F(RoutineTest, PauseHoldsGameTimePhysicsAndPlayTimeButNotTheUserInterfaceClock) {
    struct Counter : Component {
        int fixed = 0;
        std::vector<float> playWaits;
        void FixedUpdate() override { ++fixed; }
        Routine WaitPlaying(float seconds) {
            co_await WaitSecondsPlaying(seconds);
            playWaits.push_back(Time::realtimeSinceStartup());
        }
    };
    auto* c = GameObject::Create("C")->AddComponent<Counter>();
    Step(1);
    Time::setTimeScale(0.5f);  // a slow motion under way
    // Counts play time, which stops in a pause but ignores the half speed: 0.5 s pass before the
    // pause and 0.5 s after it.
    c->StartRoutine(c->WaitPlaying(1.0f));
    RunFor(0.5);
    const int fixedBefore = c->fixed;
    const float gameBefore = Time::time();
    const float playBefore = Time::playTime();
    const float unscaledBefore = Time::unscaledTime();

    Time::setPaused(true);
    RunFor(3.0);
    EXPECT_EQ(c->fixed, fixedBefore) << "no physics step while paused";
    EXPECT_FLOAT_EQ(Time::time(), gameBefore);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::playTime(), playBefore);
    EXPECT_NEAR(Time::unscaledTime() - unscaledBefore, 3.0f, 1e-3f);
    EXPECT_NEAR(Time::uiDeltaTime(), 1.0f / 60.0f, 1e-6f) << "menus still fade";
    EXPECT_TRUE(c->playWaits.empty()) << "a play-time wait waits for the player";

    Time::setPaused(false);
    RunFor(0.6);
    ASSERT_EQ(c->playWaits.size(), 1u);
    // Half a second before the pause, three paused, half a second after.
    EXPECT_NEAR(c->playWaits[0], 1.0f / 60.0f + 4.0f, 2.0f / 60.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f) << "the pause leaves the time scale alone";
    EXPECT_NEAR(c->fixed - fixedBefore, 15, 1) << "0.6 s at half speed";
}

TEST_F(RoutineTest, DeltaTimeIsCappedAndScaled) {
    Time::setTimeScale(0.5f);
    Step(1, 2.0);  // a long stall
    // The 2 s frame is first cut to 1/3 s and then halved by the scale to 1/6 s, while the
    // real-time clock keeps the full 2 s.
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.0f);
}

}  // namespace

namespace {

TEST(EngineSystemsTest, ASecondSystemOfOneKindIsRefused) {
    struct Counting : EngineSystem {
        int* frames;
        explicit Counting(int* f) : frames(f) {}
        void AfterUpdate() override { ++*frames; }
    };
    int frames = 0;
    LogCapture log;
    Engine::instance().AddSystem(std::make_unique<Counting>(&frames));
    // Both systems share one counter, so a second one let in would make a single frame count 2.
    Engine::instance().AddSystem(std::make_unique<Counting>(&frames));
    Engine::instance().Frame(1.0 / 60);
    // The system points at a local of this test and the engine outlives it, so it is removed
    // before the test returns.
    Engine::instance().RemoveSystems();
    Engine::instance().Reset();
    EXPECT_EQ(frames, 1);
    EXPECT_TRUE(log.Contains("installed already"));
}

}  // namespace
