/*
 * Tests a Grab point whose rod either hangs frozen until it is used or swings from the start. The
 * Grab sits on the root and drives the rod's body, while a GrabRod on the rod itself watches for
 * touches and passes them up to it. Make builds the pair for one set of flags and records the
 * starting pose, against which the restart test compares the rod after it has fallen.
 */
#include <gtest/gtest.h>

#include "LevelTest.h"
#include "game/ILevelGrabPoint.h"
#include "level/Grab.h"
#include "level/GrabRod.h"
#include "platform/math/Mathf.h"
#include "stickman/GrabLimb.h"

namespace {

class GrabPointTest : public LevelTest {
protected:
    // A rod hanging at (0, 3), turned by 20°, with its grab point on the parent.
    void Make(bool waitForGrab, bool waitForPlayerTouch, bool resetToStart) {
        // A new call overwrites the members without destroying the earlier objects, so tests that
        // loop over cases destroy the root, and the rod with it, before the next round.
        GameObject* root = GameObject::Create("GrabPoint");
        grab = root->AddComponent<Grab>();
        grab->waitForGrab = waitForGrab;
        grab->waitForPlayerTouch = waitForPlayerTouch;
        grab->resetToStart = resetToStart;
        rod = Box("Rod", {0, 3}, {0.1f, 1.0f}, 1.0f, Layer::Grab);
        rod->transform()->SetParent(root->transform());
        rod->transform()->setRotation(Mathf::AngleAxis(20.0f, {0, 0, 1}));
        auto* rodPart = rod->AddComponent<GrabRod>();
        rodPart->grab = grab;
        rodPart->touchMask = LayerMask::Of({Layer::PlayerLimb});
        grab->rodRb = rod->GetComponent<Rigidbody>();
        grab->rodCollider = rod->GetComponent<Collider>();
        start = rod->transform()->position();
        startRotation = rod->transform()->rotation();
        Step();  // the snapshot is taken before this frame's physics step
    }
    Rigidbody* Rb() { return grab->rodRb.get(); }

    Grab* grab = nullptr;
    GameObject* rod = nullptr;
    GrabLimb hand;
    glm::vec3 start{0.0f};
    glm::quat startRotation{1, 0, 0, 0};
};

TEST_F(GrabPointTest, RodWaitsFrozenUntilGrabbedOrTouchedAsConfigured) {
    struct Case {
        bool waitForGrab, waitForPlayerTouch;
        bool frozenAtStart, frozenAfterTouch;
    };
    // waitForGrab decides whether the rod starts frozen. waitForPlayerTouch only adds a second way
    // to free it, so in the last case, where the rod is free already, a touch changes nothing.
    const Case cases[] = {
        {true, true, true, false},
        {true, false, true, true},
        {false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.waitForGrab << c.waitForPlayerTouch);
        Make(c.waitForGrab, c.waitForPlayerTouch, true);
        EXPECT_EQ(Rb()->isKinematic(), c.frozenAtStart);
        grab->OnPlayerTouch();
        EXPECT_EQ(Rb()->isKinematic(), c.frozenAfterTouch);
        grab->OnGrab(hand, nullptr);
        grab->OnUngrab(hand);
        EXPECT_FALSE(Rb()->isKinematic()) << "a grab always frees it; letting go changes nothing";
        DestroyImmediate(grab->gameObject());
    }
}

TEST_F(GrabPointTest, OnlyBodiesOfTheTouchMaskFreeTheRodByTouching) {
    Make(true, true, true);
    // Tilted by 20°, the rod's upper end reaches about y = 3.49, and the crate's underside is at
    // 3.45. The two overlap from the start, so the crate tests the mask and not a miss.
    Box("Crate", {0, 3.6f}, {0.3f, 0.3f}, 1.0f, Layer::Default);
    StepPhysics(30);
    EXPECT_TRUE(Rb()->isKinematic());
    Box("Hand", {0.3f, 4.2f}, {0.3f, 0.3f}, 1.0f, Layer::PlayerLimb);
    StepPhysics(30);
    EXPECT_FALSE(Rb()->isKinematic());
}

TEST_F(GrabPointTest, RestartPutsTheRodBackAndFreezesItAgainOnlyWhenItWaitsForAGrab) {
    struct Case {
        bool waitForGrab, resetToStart;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(::testing::Message() << c.waitForGrab << c.resetToStart);
        Make(c.waitForGrab, true, c.resetToStart);
        grab->OnGrab(hand, nullptr);
        StepPhysics(20);  // falls
        glm::vec3 fallen = rod->transform()->position();
        // Unless the rod has clearly moved, a restart that did nothing would look the same as one
        // that put it back.
        ASSERT_LT(fallen.y, start.y - 0.1f);
        glm::vec3 speed = Rb()->velocity();
        grab->OnLevelRestart();
        if (!c.resetToStart) {
            // Exact equality holds because no physics step runs between the two readings.
            EXPECT_EQ(rod->transform()->position(), fallen);
            EXPECT_FALSE(Rb()->isKinematic());
        } else {
            EXPECT_NEAR(glm::distance(rod->transform()->position(), start), 0.0f, 1e-5f);
            // For unit quaternions a dot product of 1 means the same rotation, so one comparison
            // covers all four components.
            EXPECT_NEAR(glm::dot(rod->transform()->rotation(), startRotation), 1.0f, 1e-5f);
            EXPECT_EQ(Rb()->isKinematic(), c.waitForGrab);
            if (!c.waitForGrab) {
                // A rod that does not wait for a grab returns to its place still moving, with the
                // speed it had just before the restart.
                EXPECT_EQ(Rb()->velocity(), speed) << "velocity untouched";
            }
        }
        DestroyImmediate(grab->gameObject());
    }
}

TEST_F(GrabPointTest, SoftRestartSweepReachesGrabPoints) {
    Make(true, true, true);
    // The search goes by interface, so the results are ILevelGrabPoint pointers and need a cast
    // before they can be compared with the Grab. The GrabRod on the child must not show up as a
    // second grab point.
    auto found = FindObjectsOfType<ILevelGrabPoint>();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(dynamic_cast<Grab*>(found[0]), grab);
}

}  // namespace
