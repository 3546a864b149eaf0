/*
 * Checks the path a MovingPlatform follows: the order of its waypoints, the easing of a leg, the
 * paths it refuses and its restart. Platform builds a kinematic box at (10, 0, 0) with the given
 * path, and Visits steps the clock and turns the positions it sees into a list of waypoint
 * indices. Waypoints are offsets from the starting place, so expected positions are the waypoint
 * plus (10, 0, 0).
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelTest.h"
#include "level/MovingPlatform.h"

namespace {

// This fraction is exact in binary, so rounding does not build up over hundreds of frames; 64 of
// them make one second.
constexpr double kFrame = 1.0 / 64.0;

class MovingPlatformTest : public LevelTest {
protected:
    // Places the platform at the spot Visits measures from; changing one means changing the other.
    MovingPlatform* Platform(std::vector<glm::vec3> waypoints, bool cyclic, float speed = 4.0f,
                             float ease = 0.0f) {
        GameObject* go = Box("Lift", {10, 0}, {2, 0.3f}, 1);
        // The object stays inactive while its fields are filled in, so that the platform starts
        // with its complete path, speed and body.
        go->SetActive(false);
        Rigidbody* rb = go->GetComponent<Rigidbody>();
        // The box has mass 1 and so a Rigidbody; being kinematic, it is moved by the platform and
        // not by gravity.
        rb->setIsKinematic(true);
        auto* platform = go->AddComponent<MovingPlatform>();
        platform->localWaypoints = std::move(waypoints);
        platform->cyclic = cyclic;
        platform->speed = speed;
        platform->easeAmount = ease;
        // A rest of 0.25 s lasts 16 frames, long enough for Visits to see the platform standing on
        // a waypoint.
        platform->waitTime = 0.25f;
        platform->rb = rb;
        go->SetActive(true);
        return platform;
    }
    // The waypoint indices (of the local list) the platform rests at, in order, over `seconds`.
    std::vector<int> Visits(MovingPlatform* platform, double seconds) {
        std::vector<int> visits;
        const glm::vec3 start(10, 0, 0);
        bool resting = false;
        // Frame 0 is looked at before any step, which is how the starting waypoint becomes the
        // first visit.
        for (int f = 0; f <= static_cast<int>(seconds / kFrame); ++f) {
            if (f > 0) Step(1, kFrame);
            const glm::vec3 at = platform->transform()->position() - start;
            int here = -1;
            for (std::size_t i = 0; i < platform->localWaypoints.size(); ++i)
                if (glm::distance(at, platform->localWaypoints[i]) < 1e-3f)
                    here = static_cast<int>(i);
            // A rest spans many frames, so an index is recorded just on the frame where the
            // platform arrives. It has to be seen away from the waypoints before the next one
            // counts.
            if (here >= 0 && !resting) visits.push_back(here);
            resting = here >= 0;
        }
        return visits;
    }
};

// Two legs of 2 units, each 0.5 s at speed 4, and a diagonal of about 2.83 units, or 0.71 s, that
// closes the cyclic path.
const std::vector<glm::vec3> kThree = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};

TEST_F(MovingPlatformTest, PathsRunRoundOrBackAndForth) {
    struct Case {
        bool cyclic;
        std::vector<int> visits;
    };
    const Case cases[] = {
        {false, {0, 1, 2, 1, 0, 1, 2}},
        {true, {0, 1, 2, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cyclic);
        MovingPlatform* platform = Platform(kThree, c.cyclic);
        // Five seconds are enough for both rows: six legs back and forth take at most 6 × 0.75 =
        // 4.5 s with their rests, and the five legs of the cyclic row take about 4 s.
        std::vector<int> visits = Visits(platform, 5.0);
        // Checked before the resize, which would otherwise pad a short list with zeros, and 0 is a
        // valid waypoint index.
        ASSERT_GE(visits.size(), c.visits.size());
        visits.resize(c.visits.size());
        EXPECT_EQ(visits, c.visits);
        DestroyImmediate(platform->gameObject());
    }
}

TEST_F(MovingPlatformTest, EaseShapesTheLegButEveryLegEndsOnItsWaypoint) {
    struct Case {
        float ease;
        float atQuarter;  // eased fraction of the leg when a quarter of its time is gone
    };
    // The expected values fit x^a / (x^a + (1-x)^a) with a = ease + 1. At x = 0.25 an ease of 1
    // gives 0.0625 / 0.625 = 0.1, and an ease of 2 gives 1/28, about 0.0357. At x = 0.5 both terms
    // are equal, so the result is one half for each ease.
    for (const Case& c : {Case{0, 0.25f}, Case{1, 0.1f}, Case{2, 0.0357f}}) {
        SCOPED_TRACE(c.ease);
        MovingPlatform* platform = Platform({{0, 0, 0}, {4, 0, 0}}, false, 4.0f, c.ease);
        EXPECT_NEAR(platform->Ease(0.25f), c.atQuarter, 1e-3f);
        EXPECT_NEAR(platform->Ease(0.5f), 0.5f, 1e-5f);
        EXPECT_FLOAT_EQ(platform->Ease(1.0f), 1.0f);
        // 70 frames are about 1.09 s, after the end of the leg and before the pause ends at 1.25
        // s, so the platform must be standing at 10 + 4 = 14.
        Step(70, kFrame);  // the 4-unit leg takes 1 s at speed 4, then a pause of 0.25 s
        EXPECT_NEAR(platform->transform()->position().x, 14.0f, 1e-3f);
        DestroyImmediate(platform->gameObject());
    }
}

TEST_F(MovingPlatformTest, UnusablePathsAreRefusedWithALogLine) {
    struct Case {
        std::vector<glm::vec3> waypoints;
        float speed;
        float ease;
        std::string line;
    };
    const Case cases[] = {
        {{}, 4.0f, 0.0f, "MovingPlatform \"Lift\" has no waypoints; it stays where it is"},
        {kThree, 0.0f, 0.0f,
         "MovingPlatform \"Lift\" has speed 0.000000; it needs a speed above 0 and stays where "
         "it is"},
        {kThree, 4.0f, -1.5f,
         "MovingPlatform \"Lift\" has easeAmount -1.500000; it needs -1 or more and stays where "
         "it is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The capture has to exist before the platform is built, since activation can already
        // write the line. A count of 1 after 30 frames also shows that the message is not repeated
        // each frame.
        LogCapture log;
        MovingPlatform* platform = Platform(c.waypoints, true, c.speed, c.ease);
        Step(30, kFrame);
        EXPECT_EQ(log.Count(LogLevel::error, c.line), 1);
        EXPECT_FALSE(platform->movable());
        EXPECT_EQ(platform->transform()->position(), glm::vec3(10, 0, 0));
        DestroyImmediate(platform->gameObject());
    }
}

// Both paths have no distance to cover, yet the platform must stand at 10 + 1 = 11. A division by
// the zero length would give a position that is not a number, and the distance check would fail on
// it.
TEST_F(MovingPlatformTest, OneWaypointOrTwoAtOnePlaceStayPut) {
    for (const auto& waypoints :
         {std::vector<glm::vec3>{{1, 0, 0}}, std::vector<glm::vec3>{{1, 0, 0}, {1, 0, 0}}}) {
        MovingPlatform* platform = Platform(waypoints, false);
        Step(60, kFrame);
        EXPECT_NEAR(glm::distance(platform->transform()->position(), glm::vec3(11, 0, 0)), 0.0f,
                    1e-4f);
        DestroyImmediate(platform->gameObject());
    }
}

TEST_F(MovingPlatformTest, SoftRestartPutsThePlatformBackAtTheStartOfItsPath) {
    MovingPlatform* platform = Platform(kThree, false);
    // 200 frames are 3.125 s, well past the first turn of the path, so the restart has progress to
    // undo.
    Step(200, kFrame);
    platform->OnLevelRestart();
    // Index and position are checked without a frame in between, so the restart must take effect
    // within the call.
    EXPECT_EQ(platform->fromWaypointIndex, 0);
    EXPECT_EQ(platform->transform()->position(), glm::vec3(10, 0, 0));
    std::vector<int> visits = Visits(platform, 2.5);
    visits.resize(3);
    EXPECT_EQ(visits, (std::vector<int>{0, 1, 2}));
}

}  // namespace
