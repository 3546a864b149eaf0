/*
 * Builds zipline cables in a test scene and checks their layout, the walker's switches from anchor
 * to anchor, the ride and the restart. Make wires anchors, walker and handle into a Zipline and
 * calls Rebuild, which fills the anchors list the tests read. A test then either places the walker
 * by hand and calls ZiplineUpdate for one exact check, or calls Step and lets the scene run. The
 * current anchor and the switch zone flag carry over from one update to the next, so the order of
 * moves inside a test matters.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelTest.h"
#include "level/Zipline.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "stickman/GrabLimb.h"

namespace {

// One NaN or infinite component is enough to fail, so a broken joint or rotation shows up as such
// and not as a large distance.
bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

class ZiplineTest : public LevelTest {
protected:
    // A cable through `points`, laid out by Rebuild as a designer would before saving.
    Zipline* Make(const std::vector<glm::vec2>& points, bool activateOnGrab = false) {
        // Rebuild needs two points to succeed, and the handle is placed at points[0], so an empty
        // list must not be passed. The zipline field is overwritten by each call and refers to the
        // newest cable.
        GameObject* root = GameObject::Create("Zipline");
        zipline = root->AddComponent<Zipline>();
        // Has to be set before Rebuild below, which uses it to decide whether the handle starts
        // out kinematic.
        zipline->activateOnGrab = activateOnGrab;
        GameObject* holder = GameObject::Create("Anchors");
        holder->transform()->SetParent(root->transform());
        for (std::size_t i = 0; i < points.size(); ++i) {
            GameObject* a = Box("Anchor" + std::to_string(i), points[i], {0.2f, 0.2f}, 0.0f,
                                Layer::Default, true);
            // The walker's joint is connected to the body of the current anchor, so each anchor
            // needs one; kinematic keeps it from falling or being pulled along by the walker.
            a->AddComponent<Rigidbody>()->setIsKinematic(true);
            a->transform()->SetParent(holder->transform());
        }
        GameObject* connections = GameObject::Create("Connections");
        connections->transform()->SetParent(root->transform());
        GameObject* segment = GameObject::Create("Segment");
        // Only the thickness of 0.1 survives in the laid out segments: Rebuild replaces the x
        // scale with the distance between two anchors.
        segment->transform()->setLocalScale({1.0f, 0.1f, 1.0f});
        // The template stays inactive, so it takes no part in the scene as a piece of cable
        // itself.
        segment->SetActive(false);

        GameObject* walkerObject = GameObject::Create("Walker");
        walkerObject->transform()->SetParent(root->transform());
        auto* walkerRb = walkerObject->AddComponent<Rigidbody>();
        walkerRb->setMass(1.0f);
        // The walker is held still until OnGrab makes it dynamic; otherwise gravity would move it
        // before a test starts.
        walkerRb->setIsKinematic(true);
        auto* joint = walkerObject->AddComponent<ConfigurableJoint>();

        // The position is provisional: Rebuild moves the handle, together with the walker, to 1.5
        // units along the first segment.
        GameObject* handle = Box("Handle", points[0], {0.1f, 0.6f}, 1.0f, Layer::Grab);
        handle->transform()->SetParent(root->transform());
        auto* hinge = handle->AddComponent<HingeJoint>();
        hinge->setConnectedBody(walkerRb);

        // Every reference must be set before Rebuild, which reads the anchors from their holder,
        // fills the connections holder and places the walker and the handle.
        zipline->anchorsHolder = holder->transform();
        zipline->connectionsHolder = connections->transform();
        zipline->ziplineWalker = walkerRb;
        zipline->ziplineWalkerT = walkerObject->transform();
        zipline->ziplineGrab = handle->GetComponent<Rigidbody>();
        zipline->connectionPrefab = segment;
        zipline->walker = joint;
        EXPECT_TRUE(zipline->Rebuild());
        return zipline;
    }

    // Goes through the holder's children and not through zipline->anchors, so a test can compare
    // the list Rebuild made with the real objects, and can still count on it after anchors are
    // destroyed.
    Transform* Anchor(int i) { return zipline->anchorsHolder->GetChild(i); }
    glm::vec3 WalkerPosition() { return zipline->ziplineWalkerT->position(); }
    void PutWalker(glm::vec3 p) { zipline->ziplineWalkerT->setPosition(p); }
    GrabLimb hand;
    Zipline* zipline = nullptr;
};

TEST_F(ZiplineTest, RebuildLaysOutTheCableFromTheAnchorPoints) {
    struct Case {
        std::vector<glm::vec2> points;
        bool activateOnGrab;
    };
    const Case cases[] = {
        {{{0, 0}, {4, -3}}, false},
        {{{0, 5}, {6, 2}, {10, 2}, {12, -1}}, true},
    };
    // Each pass makes a separate zipline. The two-point case has no middle anchor; the four-point
    // case covers those and also the handle that waits for a grab.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points.size());
        Make(c.points, c.activateOnGrab);
        zipline->Rebuild();  // twice: the first cable's segments must be gone
        const int n = static_cast<int>(c.points.size());
        ASSERT_EQ(static_cast<int>(zipline->anchors.size()), n);
        // One segment fewer than anchors. If the second Rebuild kept the old segments, four points
        // would give 6 children instead of 3.
        ASSERT_EQ(zipline->connectionsHolder->childCount(), n - 1);
        for (int i = 0; i < n; ++i) {
            const ZiplineAnchor& a = zipline->anchors[i];
            EXPECT_EQ(a.t.get(), Anchor(i));
            EXPECT_EQ(a.isLast, i == n - 1);
            EXPECT_EQ(a.previous, i - 1);
            EXPECT_EQ(a.next, i == n - 1 ? -1 : i + 1);
            // Exact equality works because the holder sits at the origin and the points are stored
            // without any arithmetic.
            EXPECT_EQ(a.localPosition, glm::vec3(c.points[i], 0.0f));
            // Only the two ends start with their collider on; a middle anchor gets its own enabled
            // later, after the walker has switched to it.
            EXPECT_EQ(a.col->enabled(), i == 0 || i == n - 1) << "anchor " << i;
            EXPECT_TRUE(Physics::GetIgnoreCollision(*zipline->ziplineGrab->GetComponent<Collider>(),
                                                    *a.col));
            if (a.isLast) {
                // The last anchor has no next segment, and all zeros marks that. It is not a
                // usable rotation, so it must not be applied to a transform.
                EXPECT_EQ(a.nextAnchorRotation, glm::quat(0, 0, 0, 0));
                continue;
            }
            // Unit direction of the segment: from (0, 0) to (4, -3) the length is 5 and d is (0.8,
            // -0.6). The stored rotation, the anchor and the segment must all have their x axis
            // along it.
            glm::vec3 d = glm::normalize(glm::vec3(c.points[i + 1] - c.points[i], 0.0f));
            glm::vec3 turned = a.nextAnchorRotation * glm::vec3(1, 0, 0);
            EXPECT_NEAR(glm::distance(turned, d), 0.0f, 1e-5f);
            EXPECT_NEAR(glm::distance(Anchor(i)->right(), d), 0.0f, 1e-5f);
            Transform* segment = zipline->connectionsHolder->GetChild(i);
            EXPECT_NEAR(glm::distance(segment->position(), glm::vec3(c.points[i], 0)), 0, 1e-5f);
            EXPECT_NEAR(segment->localScale().x, glm::distance(c.points[i], c.points[i + 1]),
                        1e-5f);
            EXPECT_FLOAT_EQ(segment->localScale().y, 0.1f) << "thickness kept";
            EXPECT_NEAR(glm::distance(segment->right(), d), 0.0f, 1e-5f);
        }
        glm::vec3 d0 = glm::normalize(glm::vec3(c.points[1] - c.points[0], 0.0f));
        // For the first case this is 1.5 * (0.8, -0.6) = (1.2, -0.9), well outside the zone of
        // anchor 0.
        glm::vec3 start = glm::vec3(c.points[0], 0.0f) + 1.5f * d0;
        EXPECT_NEAR(glm::distance(WalkerPosition(), start), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(zipline->ziplineGrab->transform()->position(), start), 0, 1e-5f);
        EXPECT_NEAR(glm::distance(zipline->ziplineWalkerT->right(), d0), 0.0f, 1e-5f);
        // The handle hangs turned by the offset (270°) from the cable.
        glm::vec3 handleRight = zipline->ziplineGrab->transform()->right();
        // A turn by 270° takes (x, y) to (y, -x), so a cable along (0.8, -0.6) gives a handle
        // whose right is (-0.6, -0.8).
        EXPECT_NEAR(glm::distance(handleRight, glm::vec3(d0.y, -d0.x, 0.0f)), 0.0f, 1e-5f);
        EXPECT_TRUE(zipline->ziplineWalker->isKinematic());
        // The walker waits in both cases, but the handle is frozen only with activateOnGrab;
        // without it the handle can swing on its hinge before anyone grabs it.
        EXPECT_EQ(zipline->ziplineGrab->isKinematic(), c.activateOnGrab);
        EXPECT_EQ(zipline->walker->connectedBody(), zipline->anchors[0].rb.get());
        EXPECT_EQ(zipline->currentWalkerConnection, 0);
    }
}

TEST_F(ZiplineTest, FewerThanTwoAnchorPointsAreRefusedWithAMessage) {
    Make({{0, 0}, {4, -3}});
    const std::vector<ZiplineAnchor> before = zipline->anchors;
    for (int keep : {1, 0}) {
        // Removes from the end, so the indexes of the remaining children hold. The second pass
        // goes on from the single anchor the first one left.
        while (zipline->anchorsHolder->childCount() > keep)
            DestroyImmediate(Anchor(zipline->anchorsHolder->childCount() - 1)->gameObject());
        LogCapture log;
        EXPECT_FALSE(zipline->Rebuild());
        EXPECT_TRUE(
            log.Contains("Zipline 'Zipline' cannot be rebuilt: it needs at least two "
                         "anchor points under its anchors holder, it has " +
                         std::to_string(keep)));
        EXPECT_EQ(zipline->anchors.size(), before.size()) << "the old layout is kept";
    }
}

TEST_F(ZiplineTest, AnchorTestSwitchesOncePerArrivalAndWhenTheWalkerWentPast) {
    Make({{0, 0}, {4, 0}, {8, 0}, {12, 0}});
    struct Move {
        float x;              // walker position along the straight cable
        int connection;       // expected current anchor after the test
        bool leftSwitchZone;  // expected
    };
    // The walker moves right along y = 0; anchors at 0, 4, 8, 12; switch distance 0.05.
    const Move moves[] = {
        {0.02f, 0, true},  // in the current anchor's zone
        {2.0f, 0, false},  // between anchors
        {3.97f, 1, true},  // arrives at anchor 1: switch (the walker is moved onto it)
        {4.03f, 1, true},  // still in the zone of its (new) current anchor
        {6.0f, 1, false},
        // Too fast to be seen within the switch distance: having passed anchor 2 counts.
        {8.4f, 2, true},
        {10.0f, 2, false},
        {11.99f, 3, true},  // the last anchor
        {14.0f, 3, true},   // nothing tests beyond the last anchor
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.x);
        // Sets the position afresh for each row, so it doesn't matter that a switch has just moved
        // the walker onto an anchor. The connection and the flag do carry over from row to row.
        PutWalker({m.x, 0.0f, 0.0f});
        zipline->ZiplineUpdate();
        EXPECT_EQ(zipline->currentWalkerConnection, m.connection);
        // Despite its name the flag is true while the walker is in the zone of its current anchor
        // and false between anchors, as the rows at 0.02 and 2.0 show.
        EXPECT_EQ(zipline->leftSwitchZone, m.leftSwitchZone);
    }
}

TEST_F(ZiplineTest, AnArrivalInTheNextZoneRightAfterTheCurrentOneDoesNotSwitch) {
    // Two anchors closer than twice the switch distance: leaving the first zone straight into
    // the second is not an arrival, the walker has to leave both zones first.
    Make({{0, 0}, {0.08f, 0}, {4, 0}});
    PutWalker({0.01f, 0, 0});
    zipline->ZiplineUpdate();
    // 0.07 is 0.07 from the first anchor and 0.01 from the second. No update has seen the walker
    // outside both zones, so the flag is still true and blocks the switch.
    PutWalker({0.07f, 0, 0});
    zipline->ZiplineUpdate();
    EXPECT_EQ(zipline->currentWalkerConnection, 0);
    EXPECT_TRUE(zipline->leftSwitchZone);
}

TEST_F(ZiplineTest, SwitchKeepsTheSpeedOnTheNewSegmentAndRetargetsTheJoints) {
    Make({{0, 0}, {4, -3}, {8, -3}});
    zipline->OnGrab(hand, nullptr);
    EXPECT_FALSE(zipline->ziplineWalker->isKinematic());
    EXPECT_FALSE(zipline->ziplineGrab->isKinematic());
    PutWalker({2.0f, -1.5f, 0.0f});
    zipline->ZiplineUpdate();  // on the way: out of both switch zones
    // Speed 5, not aligned with either segment. The next one runs along (1, 0), so keeping the
    // speed gives (5, 0), where a plain projection would give only 3.
    zipline->ziplineWalker->setVelocity({3.0f, -4.0f, 0.0f});
    // 0.01 above the anchor: close enough to switch, and far enough to show that the switch puts
    // the walker exactly on it.
    PutWalker({4.0f, -2.99f, 0.0f});
    zipline->ZiplineUpdate();
    ASSERT_EQ(zipline->currentWalkerConnection, 1);
    EXPECT_NEAR(glm::distance(zipline->ziplineWalker->velocity(), glm::vec3(5, 0, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(WalkerPosition(), glm::vec3(4, -3, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(zipline->walker->connectedBody(), zipline->anchors[1].rb.get());
    EXPECT_NEAR(glm::distance(Anchor(1)->right(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f)
        << "the anchor now points along the next segment";
}

TEST_F(ZiplineTest, ArrivingAtTheLastAnchorKeepsTheDirectionAndStopsTheWalker) {
    Make({{0, 0}, {4, -3}});
    zipline->OnGrab(hand, nullptr);
    zipline->ziplineWalker->setVelocity({4.0f, -3.0f, 0.0f});
    PutWalker({4.0f, -3.0f, 0.0f});
    zipline->ZiplineUpdate();
    ASSERT_EQ(zipline->currentWalkerConnection, 1);
    // The last anchor's nextAnchorRotation is all zeros, so the switch must leave the rotation
    // from the previous segment, (0.8, -0.6), in place.
    glm::quat q = Anchor(1)->rotation();
    ASSERT_TRUE(Finite(q));
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f) << "never the zero quaternion";
    EXPECT_NEAR(glm::distance(Anchor(1)->right(), glm::vec3(0.8f, -0.6f, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(zipline->ziplineWalker->velocity(), glm::vec3(0.0f));
    // The walker is dynamic after the grab, so these steps would show it sliding on or falling if
    // the joint and the zero velocity didn't hold it.
    StepPhysics(50);
    EXPECT_TRUE(Finite(WalkerPosition()));
    EXPECT_TRUE(Finite(zipline->ziplineWalkerT->rotation()));
    EXPECT_NEAR(glm::distance(WalkerPosition(), glm::vec3(4, -3, 0)), 0.0f, 1e-4f)
        << "stopped at the end of the cable";
}

TEST_F(ZiplineTest, ColliderOfTheAnchorCurrentHalfASecondLaterIsEnabled) {
    Make({{0, 0}, {4, 0}, {8, 0}, {12, 0}});
    auto collider = [&](int i) { return zipline->anchors[i].col->enabled(); };
    PutWalker({4.0f, 0, 0});
    zipline->ZiplineUpdate();
    ASSERT_EQ(zipline->currentWalkerConnection, 1);
    Step(20, 1.0 / 64.0);  // 0.31 s
    EXPECT_FALSE(collider(1));
    // The first delayed enable is still pending here, due at 0.5 s. The second switch comes at
    // about 0.31 s, so its own enable is due at about 0.81 s.
    PutWalker({8.0f, 0, 0});
    zipline->ZiplineUpdate();  // a second switch within the half second
    ASSERT_EQ(zipline->currentWalkerConnection, 2);
    // 40 more steps bring the time to about 0.94 s, past both delays.
    Step(40, 1.0 / 64.0);
    EXPECT_FALSE(collider(1)) << "skipped: the anchor current at the time is 2";
    EXPECT_TRUE(collider(2));
}

TEST_F(ZiplineTest, DelayedColliderEnableDoesNothingOnceTheZiplineIsGone) {
    Make({{0, 0}, {4, 0}, {8, 0}});
    // Taken before the zipline is destroyed, since the list goes with it. Only the component is
    // destroyed, so the anchor and its collider live on and can still be checked.
    Collider* anchor1 = zipline->anchors[1].col.get();
    PutWalker({4.0f, 0, 0});
    zipline->ZiplineUpdate();
    DestroyImmediate(zipline);
    Step(60);
    EXPECT_FALSE(anchor1->enabled());
}

TEST_F(ZiplineTest, GrabbedWalkerRidesDownTheCableToTheEnd) {
    Make({{0, 6}, {5, 3}, {9, 1}, {12, 0.5f}});
    Step(5);
    EXPECT_NEAR(glm::distance(WalkerPosition(), glm::vec3(1.286f, 5.228f, 0)), 0.0f, 1e-2f)
        << "waits until grabbed";
    zipline->OnGrab(hand, nullptr);
    // The limit of 600 frames ends the loop if the walker gets stuck; the check after it then
    // fails instead of the test hanging.
    for (int i = 0; i < 600 && zipline->currentWalkerConnection < 3; ++i) {
        Step();
        // On the cable: never off the line through the current anchor along its segment.
        const ZiplineAnchor& a = zipline->anchors[zipline->currentWalkerConnection];
        // Takes the part along the cable out of the offset and measures the rest: an offset of (2,
        // 0.03) on a level segment leaves 0.03. It also holds at the last anchor, which keeps the
        // direction of the segment before it.
        glm::vec3 off = WalkerPosition() - a.t->position();
        glm::vec3 dir = a.t->right();
        float across = glm::length(off - glm::dot(off, dir) * dir);
        ASSERT_LT(across, 0.05f) << "frame " << i;
    }
    EXPECT_EQ(zipline->currentWalkerConnection, 3);
    EXPECT_NEAR(glm::distance(WalkerPosition(), glm::vec3(12, 0.5f, 0)), 0.0f, 1e-3f);
}

TEST_F(ZiplineTest, LevelRestartRebuildsOnlyWhenAsked) {
    for (bool restart : {true, false}) {
        SCOPED_TRACE(restart);
        Make({{0, 6}, {5, 3}, {9, 1}});
        zipline->restartZipline = restart;
        zipline->OnGrab(hand, nullptr);
        Step(90);
        // The ride must have passed an anchor, or the check of the connection after the restart
        // would prove nothing.
        ASSERT_GE(zipline->currentWalkerConnection, 1);
        glm::vec3 where = WalkerPosition();
        // A known speed on the handle, so that the zero expected below can only come from the
        // restart.
        zipline->ziplineGrab->setVelocity({2.0f, 1.0f, 0.0f});
        zipline->OnLevelRestart();
        if (restart) {
            EXPECT_EQ(zipline->currentWalkerConnection, 0);
            EXPECT_TRUE(zipline->ziplineWalker->isKinematic());
            EXPECT_EQ(zipline->ziplineGrab->velocity(), glm::vec3(0.0f));
            EXPECT_NEAR(glm::distance(WalkerPosition(), glm::vec3(1.286f, 5.228f, 0)), 0, 1e-2f);
        } else {
            EXPECT_GE(zipline->currentWalkerConnection, 1);
            // Exact, because no frame runs between taking the position and this check: without the
            // flag the restart must not touch the walker.
            EXPECT_EQ(WalkerPosition(), where);
            EXPECT_FALSE(zipline->ziplineWalker->isKinematic());
        }
        // Removes the whole cable, so the second pass doesn't run with the first one's bodies
        // still in the scene.
        DestroyImmediate(zipline->gameObject());
    }
}

}  // namespace
