/*
 * Checks the run-up zone from the start of the motion to the jump. Two foot markers are moved
 * along x by hand, and the zone watches them each frame: the first foot inside starts the slow
 * motion and the aim, and the jump is sent when both feet have left or the button is pressed. The
 * arrow, the time scale, the zone's state and the jump events caught from InputManager show the
 * result. StandInRunZone replaces the limb lookup, so no real player figure is needed.
 */
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelTest.h"
#include "level/RunZoneTrigger.h"
#include "platform/math/Mathf.h"
#include "player/InputManager.h"
#include "player/RunJumpDirectionArrow.h"
#include "player/SlowmotionManager.h"

namespace {

// A zone whose player figure is three stand-in transforms: the feet and the hips.
class StandInRunZone : public RunZoneTrigger {
public:
    // Shared by all zones of this type, so a zone created at any time looks up the same figure. It
    // outlives a single test and has to be emptied when the transforms go away.
    static inline std::map<std::string, Transform*> limbs;

protected:
    Transform* PlayerLimb(const std::string& name) override {
        // An unknown name gives null, which is how a figure that has not arrived yet looks to the
        // zone.
        auto it = limbs.find(name);
        return it == limbs.end() ? nullptr : it->second;
    }
};

class RunZoneTriggerTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // The zone spans x from 0 to 4, and both feet begin to its left at -1 and -1.2, so a test
        // decides when each one enters.
        start = Marker("ZoneStart", 0);
        end = Marker("ZoneEnd", 4);
        rightFoot = Marker("rleg3", -1);
        leftFoot = Marker("lleg3", -1.2f);
        hips = Marker("spine0", -1);
        // Must be filled before the zone is activated below, because that is when it looks for its
        // feet.
        StandInRunZone::limbs = {{"rleg3", rightFoot}, {"lleg3", leftFoot}, {"spine0", hips}};

        GameObject* arrowRoot = GameObject::Create("RunJumpArrow");
        GameObject* graphic = GameObject::Create("Arrow");
        graphic->transform()->SetParent(arrowRoot->transform());
        // The graphic starts hidden. ArrowShown reads this object's state and not that of the
        // arrow root, which stays active.
        graphic->SetActive(false);
        arrow = arrowRoot->AddComponent<RunJumpDirectionArrow>();
        arrow->arrowObject = graphic->transform();

        GameObject* zoneObject = GameObject::Create("RunZone");
        // Held inactive until the markers and the arrow are assigned, so the zone does not start
        // with empty references.
        zoneObject->SetActive(false);
        zone = zoneObject->AddComponent<StandInRunZone>();
        zone->zoneStart = start;
        zone->zoneEnd = end;
        zone->runJumpDirectionArrow = arrow;
        zoneObject->SetActive(true);

        // Jump events are collected in order, so a test can check both how many were sent and what
        // they carried.
        InputManager::instance()->OnRunJumpInputEvent.Subscribe(
            Callback<JumpEventParams>::From([this](JumpEventParams p) { jumps.push_back(p); }));
    }
    void TearDown() override {
        // Drops the pointers before the base tear-down ends the scene they point into.
        StandInRunZone::limbs.clear();
        LevelTest::TearDown();
    }

    static Transform* Marker(const std::string& name, float x) {
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition({x, 0.1f, 0});
        return go->transform();
    }
    // The height is kept, since the zone's limits concern x alone.
    static void MoveTo(Transform* t, float x) { t->setPosition({x, t->position().y, 0}); }
    bool ArrowShown() const { return arrow->arrowObject->gameObject()->activeSelf(); }
    void StartMotion() { GameEvents::TriggerEvent(GameEvent::on_start_motion); }

    Transform* start = nullptr;
    Transform* end = nullptr;
    Transform* rightFoot = nullptr;
    Transform* leftFoot = nullptr;
    Transform* hips = nullptr;
    RunJumpDirectionArrow* arrow = nullptr;
    StandInRunZone* zone = nullptr;
    // A run-up should add one entry here, and a run-up that was reset should add none.
    std::vector<JumpEventParams> jumps;
};

// The order matters because detectedTargets holds one flag per foot at the same index: right
// first, then left.
TEST_F(RunZoneTriggerTest, FeetAreTheFigureLimbsInOrderAndStartUndetected) {
    ASSERT_EQ(zone->detectionTargets.size(), 2u);
    EXPECT_EQ(zone->detectionTargets[0].get(), rightFoot);
    EXPECT_EQ(zone->detectionTargets[1].get(), leftFoot);
    EXPECT_EQ(zone->detectedTargets, (std::vector<bool>{false, false}));
    EXPECT_EQ(zone->state, RunZoneState::none);
}

TEST_F(RunZoneTriggerTest, FigureArrivingAfterTheZoneIsFoundWhenTheMotionStarts) {
    // A copy and not a reference, because the shared map is emptied on the next line and restored
    // later.
    auto limbs = StandInRunZone::limbs;
    StandInRunZone::limbs.clear();
    GameObject* lateZone = GameObject::Create("LateZone");
    auto* late = lateZone->AddComponent<StandInRunZone>();
    EXPECT_TRUE(late->detectionTargets.empty());
    {
        LogCapture log;
        DestroyImmediate(zone->gameObject());  // one zone listening is enough here
        // The motion starts while no figure exists, and the zone reports this once. The fixture's
        // zone is gone by now, so it cannot add to the count.
        StartMotion();
        EXPECT_EQ(log.Count("The run zone finds no feet of a player figure"), 1);
    }
    StandInRunZone::limbs = limbs;
    // The next motion start looks for the feet again, so a zone that began without a figure
    // recovers without being rebuilt.
    StartMotion();
    ASSERT_EQ(late->detectionTargets.size(), 2u);
    EXPECT_EQ(late->detectionTargets[0].get(), rightFoot);
    EXPECT_EQ(late->detectedTargets, (std::vector<bool>{false, false}));
}

// A point on either marker is outside. With the markers reversed, 2 would have to lie above 4 and
// below 0, so nothing is inside, and with both at 2 nothing lies strictly between.
TEST_F(RunZoneTriggerTest, ZoneBoundsAreStrictAndReversedMarkersHoldNothing) {
    struct Case {
        float startX, endX, pointX;
        bool inside;
    };
    const Case cases[] = {
        {0, 4, 0, false},      {0, 4, 4, false}, {0, 4, 0.01f, true}, {0, 4, 3.99f, true},
        {0, 4, -0.01f, false}, {4, 0, 2, false}, {2, 2, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.startX) + ".." + std::to_string(c.endX) + " at " +
                     std::to_string(c.pointX));
        MoveTo(start, c.startX);
        MoveTo(end, c.endX);
        // The height of 5 shows that y plays no part. The markers were moved after activation, so
        // the zone has to read their current positions.
        EXPECT_EQ(zone->IsInsideZone({c.pointX, 5, 0}), c.inside);
    }
}

TEST_F(RunZoneTriggerTest, NothingHappensBeforeTheMotionStarts) {
    // Both feet are inside the zone, so the state can stay at none only because no motion has
    // started.
    MoveTo(rightFoot, 1);
    MoveTo(leftFoot, 1);
    Step(10);
    EXPECT_EQ(zone->state, RunZoneState::none);
    EXPECT_FALSE(ArrowShown());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(RunZoneTriggerTest, FootOnTheStartMarkerIsNotInYet) {
    StartMotion();
    EXPECT_EQ(zone->state, RunZoneState::motion_started);
    // Exactly on the marker counts as outside; at 0.05 the foot is in.
    MoveTo(rightFoot, 0);
    Step(5);
    EXPECT_EQ(zone->state, RunZoneState::motion_started);
    MoveTo(rightFoot, 0.05f);
    Step(1);
    EXPECT_EQ(zone->state, RunZoneState::zone_entered);
    EXPECT_FLOAT_EQ(zone->targetDirectionAngle, 30);
    EXPECT_FLOAT_EQ(zone->currentDirectionAngle, 30);
    EXPECT_FALSE(ArrowShown()) << "nothing is drawn in the frame of entry";
    EXPECT_TRUE(SlowmotionManager::instance()->isRunningSlowmotion);
    // One frame after entry the arrow appears, placed at the hips.
    Step(1);
    EXPECT_TRUE(ArrowShown());
    EXPECT_EQ(arrow->transform()->position(), hips->position());
}

TEST_F(RunZoneTriggerTest, RunThroughTheZoneSendsTheJumpWhenBothFeetHaveLeft) {
    StartMotion();
    MoveTo(rightFoot, 1);
    Step(1);
    // Gives the slow motion time to settle; 0.1 s after entry it would still be easing in.
    RunFor(0.3);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    EXPECT_EQ(zone->state, RunZoneState::zone_entered);
    EXPECT_EQ(zone->detectedTargets, (std::vector<bool>{true, false}));

    MoveTo(leftFoot, 1);
    Step(1);
    EXPECT_EQ(zone->state, RunZoneState::zone_all_detected);
    // Once both feet have been seen, leaving with one of them is not enough.
    MoveTo(rightFoot, 4.5f);
    Step(1);
    EXPECT_EQ(zone->state, RunZoneState::zone_all_detected) << "one foot is still in";
    EXPECT_TRUE(jumps.empty());

    // The end marker itself is outside, so a foot at exactly 4 has left and completes the exit.
    MoveTo(leftFoot, 4);
    Step(1);
    EXPECT_EQ(zone->state, RunZoneState::zone_left);
    Step(1);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_FLOAT_EQ(jumps[0].jumpForce, 1.0f);
    // The aim was not touched, so the jump goes out at the initial 30 degrees, about (0.87, 0.5).
    EXPECT_NEAR(jumps[0].jumpDirection.x, std::cos(30 * Mathf::Deg2Rad), 1e-5f);
    EXPECT_NEAR(jumps[0].jumpDirection.y, std::sin(30 * Mathf::Deg2Rad), 1e-5f);
    EXPECT_FALSE(ArrowShown());
    RunFor(0.6);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(jumps.size(), 1u) << "one jump per run-up";
}

// The zone waits for both feet before it can end by itself. With one foot still outside, the aim
// and the slow motion last as long as nobody presses the button.
TEST_F(RunZoneTriggerTest, FootThatNeverEntersHoldsTheAimUntilTheJumpButton) {
    StartMotion();
    MoveTo(rightFoot, 2);
    Step(1);
    RunFor(3);
    EXPECT_EQ(zone->state, RunZoneState::zone_entered);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    EXPECT_TRUE(ArrowShown());
    EXPECT_TRUE(jumps.empty());

    // The press is a request that the zone takes up in its next frame, hence the step before the
    // checks.
    zone->GetJumpInput();
    Step(1);
    EXPECT_EQ(zone->state, RunZoneState::zone_left);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_FALSE(ArrowShown());
}

TEST_F(RunZoneTriggerTest, EarlyJumpButtonWaitsForTheSlowMotionToSettle) {
    StartMotion();
    MoveTo(rightFoot, 2);
    Step(1);
    // The button comes right after entry. The request is kept while the slow motion eases in and
    // is carried out afterwards, so an early press is neither lost nor obeyed at once.
    zone->OnJumpDirectionChoose(0.7f);
    Step(6);  // 0.1 s: still easing into the slow motion
    EXPECT_TRUE(jumps.empty());
    RunFor(0.2);
    EXPECT_EQ(jumps.size(), 1u);
    EXPECT_EQ(zone->state, RunZoneState::zone_left);
}

TEST_F(RunZoneTriggerTest, DirectionButtonsTurnTheAimInGameTimeWithinTheLimits) {
    StartMotion();
    MoveTo(rightFoot, 2);
    Step(1);
    RunFor(0.3);
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.1f);

    // One real second of the right button at a tenth of the speed lowers the aim by 0.5.
    for (int i = 0; i < 60; ++i) {
        zone->GetJumpDirectionRotation(+1);
        Step(1);
    }
    // 60 frames are 1 s of real time and 0.1 s of game time. A drop of 0.5 degrees therefore means
    // 5 degrees per game second.
    EXPECT_NEAR(zone->targetDirectionAngle, 29.5f, 1e-3f);
    EXPECT_NEAR(zone->currentDirectionAngle, zone->targetDirectionAngle, 0.05f)
        << "the shown angle follows within a few frames";

    // At this speed a call turns the aim by 5000 × 0.1 / 60, about 8.3 degrees. 30 calls make
    // about 250 and 60 calls about 500, far beyond either limit, so the target must stop at 80 and
    // then at -30.
    zone->angleChangeSpeed = 5000;
    for (int i = 0; i < 30; ++i) zone->GetJumpDirectionRotation(-1);
    EXPECT_FLOAT_EQ(zone->targetDirectionAngle, 80);
    for (int i = 0; i < 60; ++i) zone->GetJumpDirectionRotation(+1);
    EXPECT_FLOAT_EQ(zone->targetDirectionAngle, -30);
    Step(10);
    EXPECT_NEAR(zone->currentDirectionAngle, -30, 1e-3f);
    // The arrow's own direction is compared too, so the angle shown agrees with the one the jump
    // uses.
    EXPECT_NEAR(arrow->arrowObject->right().y, std::sin(-30 * Mathf::Deg2Rad), 1e-4f);

    zone->GetJumpInput();
    Step(1);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_NEAR(jumps[0].jumpDirection.x, std::cos(-30 * Mathf::Deg2Rad), 1e-5f);
    EXPECT_NEAR(jumps[0].jumpDirection.y, std::sin(-30 * Mathf::Deg2Rad), 1e-5f);
}

TEST_F(RunZoneTriggerTest, LevelResetDuringTheAimPutsTheZoneBackToItsStart) {
    StartMotion();
    MoveTo(rightFoot, 2);
    Step(2);
    RunFor(0.3);
    // No frame follows the press, so the request is still waiting when the reset arrives.
    zone->GetJumpInput();
    ASSERT_EQ(zone->detectedTargets, (std::vector<bool>{true, false}));
    ASSERT_TRUE(ArrowShown());
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.1f);

    zone->LevelReset();
    EXPECT_EQ(zone->state, RunZoneState::none);
    EXPECT_EQ(zone->detectedTargets, (std::vector<bool>{false, false}));
    EXPECT_FALSE(zone->forcedSlowmotionStop);
    EXPECT_FALSE(ArrowShown());
    EXPECT_FALSE(SlowmotionManager::instance()->isRunningSlowmotion);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // The foot is still at 2, inside the zone, yet a reset zone must stay idle until the next
    // motion start.
    RunFor(1);
    EXPECT_TRUE(jumps.empty()) << "the reset took back the jump request";
    EXPECT_FALSE(ArrowShown());

    // The next run-up gets its slow motion and its jump again.
    StartMotion();
    // The foot has not moved, so the first frame after the motion start already counts as a new
    // entry.
    Step(1);
    RunFor(0.3);
    EXPECT_EQ(zone->state, RunZoneState::zone_entered);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    zone->GetJumpInput();
    Step(1);
    EXPECT_EQ(jumps.size(), 1u);
}

// Another slow motion still runs when the feet come in: the aim is offered at its speed and
// the jump leaves at the button or when the feet are out, as it would in the zone's own.
TEST_F(RunZoneTriggerTest, RefusedSlowMotionStillOffersTheJump) {
    for (bool pressJump : {true, false}) {
        SCOPED_TRACE(pressJump ? "jump button" : "feet out of the zone");
        SlowmotionManager* manager = SlowmotionManager::instance();
        // The second round inherits the slow motion that the first one left running, since a zone
        // reset does not end it. It must be stopped here, or the one created below would be
        // refused.
        manager->StopSlowmotion();
        zone->LevelReset();
        jumps.clear();
        MoveTo(rightFoot, -1);
        MoveTo(leftFoot, -1.2f);
        // Must be running before the feet come in, so that the zone's own request is the one
        // refused.
        ASSERT_TRUE(manager->CreateSlowmotion({0.5f, 0.1f, 5.0f, 0.1f}));
        RunFor(0.2);
        StartMotion();
        MoveTo(rightFoot, 2);
        MoveTo(leftFoot, 2);
        LogCapture log;
        // Both feet enter in this frame, and the refusal is logged once.
        Step(1);
        EXPECT_EQ(log.Count("Can't start new slowmotion before completing previous!"), 1);
        Step(1);
        EXPECT_TRUE(ArrowShown()) << "the aim is offered";
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f) << "at the other slow motion's speed";
        EXPECT_TRUE(jumps.empty());

        if (pressJump) {
            zone->GetJumpInput();
        } else {
            // Both feet go past the end marker together, so the exit is complete in a single
            // frame.
            MoveTo(rightFoot, 5);
            MoveTo(leftFoot, 5);
        }
        // One frame is enough for the state change and the jump, as there is no slow motion of the
        // zone's own to wind down.
        Step(1);
        ASSERT_EQ(jumps.size(), 1u);
        EXPECT_NEAR(jumps[0].jumpDirection.x, std::cos(30 * Mathf::Deg2Rad), 1e-5f);
        EXPECT_EQ(zone->state, RunZoneState::zone_left);
        EXPECT_FALSE(ArrowShown());
        RunFor(0.5);
        EXPECT_EQ(jumps.size(), 1u) << "one jump per run-up";

        // The other slow motion is none of the zone's business, also on a reset.
        zone->LevelReset();
        EXPECT_TRUE(manager->isRunningSlowmotion);
    }
}

TEST_F(RunZoneTriggerTest, MotionStartRestartsTheRunFromAnyPhase) {
    StartMotion();
    MoveTo(rightFoot, 2);
    MoveTo(leftFoot, 2);
    Step(2);
    zone->GetJumpInput();
    // The button was pressed early, so this covers the time the slow motion needs to settle before
    // the jump goes out.
    RunFor(0.3);
    ASSERT_EQ(zone->state, RunZoneState::zone_left);
    RunFor(1);
    // The feet go back in front of the zone before the restart; left inside, they would count as
    // entered in the first frame.
    MoveTo(rightFoot, -1);
    MoveTo(leftFoot, -1);
    zone->LevelReset();
    StartMotion();
    EXPECT_EQ(zone->state, RunZoneState::motion_started);
    MoveTo(rightFoot, 2);
    Step(1);
    EXPECT_EQ(zone->state, RunZoneState::zone_entered);
    // The button press of the previous run must not carry over, or the new run would end its aim
    // at once.
    EXPECT_FALSE(zone->forcedSlowmotionStop);
}

}  // namespace
