/*
 * Checks the spring's timed cycle: a touch starts a wait, then the hinge motor throws the board
 * up, returns it more gently and switches off. The tests read the motor settings and the activated
 * flag at chosen moments. Touches come either from direct ActivateSpring calls or from bodies that
 * land on the board, where RessortPlatform passes them on.
 */
#include <gtest/gtest.h>

#include "LevelTest.h"
#include "level/Ressort.h"
#include "level/RessortPlatform.h"
#include "platform/physics/HingeJoint.h"

namespace {

// Cycle times need not fall on whole frames of this length; Wait rounds to the nearest one.
constexpr double kFrame = 1.0 / 64.0;

class RessortTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        Box("Ground", {0, 0.2f}, {4, 0.4f}, 0, Layer::Ground);
        // The ground's top is at y = 0.4 and the board is 0.2 thick, so it starts out resting on
        // the ground. The anchor at -1 puts the hinge at the board's left end, x = 0.
        GameObject* board = Box("Board", {1, 0.5f}, {2, 0.2f}, 1);
        hinge = board->AddComponent<HingeJoint>();
        hinge->setAnchor({-1, 0, 0});
        ressort = GameObject::Create("Spring")->AddComponent<Ressort>();
        ressort->platformJoint = hinge;
        auto* platform = board->AddComponent<RessortPlatform>();
        platform->ressortRoot = ressort;
        platform->playerMask = LayerMask::Of({Layer::PlayerLimb});
        Step(1, kFrame);
    }
    // Adding 0.5 before the cut rounds to the nearest frame: 0.7 s is 44.8 frames and becomes 45.
    void Wait(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

    HingeJoint* hinge = nullptr;
    Ressort* ressort = nullptr;
};

TEST_F(RessortTest, ThrowCycleWaitsThrowsReturnsAndStops) {
    ressort->ActivateSpring();
    EXPECT_TRUE(ressort->activated);
    struct Phase {
        double until;  // s after the touch
        bool motor;
        float force;
        float velocity;
    };
    // The rows sit shortly before and after the changes at 0.75 s and 2.25 s. The return uses a
    // quarter of the throw's force and speed in the opposite direction: 1750 / 4 = 437.5 and 450 /
    // 4 = 112.5.
    const Phase phases[] = {
        {0.70, false, 0.0f, 0.0f},      {0.80, true, 1750.0f, -450.0f},
        {2.20, true, 1750.0f, -450.0f}, {2.30, true, 437.5f, 112.5f},
        {3.20, true, 437.5f, 112.5f},
    };
    double now = 0.0;
    for (const Phase& p : phases) {
        Wait(p.until - now);
        now = p.until;
        SCOPED_TRACE(now);
        EXPECT_EQ(hinge->useMotor(), p.motor);
        // With the motor off its force and speed have no effect, so they are not compared.
        if (!p.motor) continue;
        EXPECT_FLOAT_EQ(hinge->motor().force, p.force);
        EXPECT_FLOAT_EQ(hinge->motor().targetVelocity, p.velocity);
        EXPECT_TRUE(ressort->activated);
    }
    Wait(0.1);  // 3.3 s: the cycle of 3.25 s is over
    EXPECT_FALSE(hinge->useMotor());
    EXPECT_FALSE(ressort->activated);
}

TEST_F(RessortTest, TouchesDuringACycleAreIgnored) {
    ressort->ActivateSpring();
    Wait(1.0);
    ressort->ActivateSpring();  // would restart the wait if it counted
    Wait(1.3);                  // 2.3 s after the first touch
    // Had the second touch restarted the cycle, it would be 1.3 s old and still throwing at -450.
    EXPECT_FLOAT_EQ(hinge->motor().targetVelocity, 112.5f);
    Wait(1.0);
    EXPECT_FALSE(ressort->activated);
    ressort->ActivateSpring();
    EXPECT_TRUE(ressort->activated) << "a new cycle once the last one is over";
}

TEST_F(RessortTest, OnlyAPlayerBodyLandingOnThePlatformStartsTheThrow) {
    Box("Crate", {1.5f, 1.2f}, {0.3f, 0.3f}, 1, Layer::Default);
    Wait(1.0);
    EXPECT_FALSE(ressort->activated);
    // The limb lands at x = 0.5, clear of the crate at 1.5. A cycle lasts 3.25 s, so the flag is
    // still set when it is read a second later.
    Box("Limb", {0.5f, 1.2f}, {0.3f, 0.3f}, 1, Layer::PlayerLimb);
    Wait(1.0);
    EXPECT_TRUE(ressort->activated);
}

TEST_F(RessortTest, SoftRestartStopsTheCycle) {
    ressort->ActivateSpring();
    Wait(1.0);
    ressort->OnLevelRestart();
    EXPECT_FALSE(ressort->activated);
    EXPECT_FALSE(hinge->useMotor());
    // This runs to 3 s after the touch, past 2.25 s, where a cycle that was still alive would have
    // set the motor again.
    Wait(2.0);
    EXPECT_FALSE(hinge->useMotor()) << "the stopped cycle does not come back";
}

}  // namespace
