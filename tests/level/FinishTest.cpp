#include <gtest/gtest.h>

#include "LevelTest.h"
#include "game/GameControllerBase.h"
#include "game/ParkourGC.h"
#include "level/Finish.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "player/CameraFollow.h"

namespace {

// A killer level's controller as the finish sees it: only its game type matters here.
class KillerLevelController : public GameControllerBase {
public:
    GameType GetGameType() override { return GameType::killer; }
    void ReachFinish() override { ++reached; }
    int reached = 0;
};

class FinishTest : public LevelTest {
protected:
    Finish* MakeFinish(bool trigger) {
        GameObject* pad = Box("Finish", {0, 0}, {2, 1}, 0, Layer::Ground, trigger);
        auto* finish = pad->AddComponent<Finish>();
        finish->playerMask = LayerMask::Of({Layer::PlayerLimb});
        return finish;
    }
};

TEST_F(FinishTest, PlayerBodyLandingOnTheFinishWinsTheParkourLevel) {
    struct Case {
        bool trigger;
        Layer body;
        GameResult expected;
    };
    const Case cases[] = {
        {false, Layer::PlayerLimb, GameResult::win},
        {true, Layer::PlayerLimb, GameResult::win},
        {false, Layer::Default, GameResult::none},
        {true, Layer::EnemyLimb, GameResult::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.trigger) + " " + std::to_string(static_cast<int>(c.body)));
        auto* controller = GameObject::Create("Game")->AddComponent<ParkourGC>();
        Finish* finish = MakeFinish(c.trigger);
        GameObject* body = Box("Falling", {0, 2}, {0.3f, 0.3f}, 1, c.body);
        StepPhysics(60);
        EXPECT_EQ(controller->gameResult, c.expected);
        EXPECT_TRUE(finish->gameObject()->activeSelf()) << "a parkour finish stays";
        DestroyImmediate(controller->gameObject());
        DestroyImmediate(finish->gameObject());
        DestroyImmediate(body);
    }
}

TEST_F(FinishTest, KillerLevelFinishRemovesItselfOnItsFirstFrame) {
    auto* controller = GameObject::Create("Game")->AddComponent<KillerLevelController>();
    Finish* finish = MakeFinish(false);
    EXPECT_TRUE(finish->gameObject()->activeSelf());
    Box("Falling", {0, 0.8f}, {0.3f, 0.3f}, 1, Layer::PlayerLimb);
    StepPhysics(1);
    EXPECT_FALSE(finish->gameObject()->activeSelf());
    StepPhysics(60);
    EXPECT_EQ(controller->reached, 0);
}

TEST_F(FinishTest, ReachFinishWithoutAControllerOnlyWarns) {
    Finish* finish = MakeFinish(false);
    LogCapture log;
    finish->ReachFinish();
    EXPECT_EQ(log.Count("The finish was reached, but the scene has no level controller"), 1);
}

}  // namespace

// A tall trigger flag whose foot (the object's origin) is the landing surface, at the edge of
// a platform: its left half hangs over the pit. A limb moving through it wins only when it is
// not falling or falls onto the platform, and only once it is over the platform: one thrown up
// from the pit beside the platform comes back down into it.
TEST_F(FinishTest, ALimbFallingPastTheFlagIntoThePitDoesNotWin) {
    struct Case {
        const char* what;
        glm::vec2 start;
        glm::vec2 velocity;
        GameResult expected;
    };
    const Case cases[] = {
        {"falling onto the platform", {0.25f, 3.0f}, {0.0f, -3.0f}, GameResult::win},
        {"falling past the flag into the pit", {-0.25f, 3.0f}, {0.0f, -3.0f}, GameResult::none},
        {"thrown up from the pit", {-0.25f, -3.0f}, {0.0f, 3.0f}, GameResult::none},
        {"sweeping across, hardly sinking", {-2.0f, 1.0f}, {8.0f, -0.5f}, GameResult::win},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* controller = GameObject::Create("Game")->AddComponent<ParkourGC>();
        GameObject* platform = Box("Platform", {1, -0.5f}, {2, 1}, 0, Layer::Ground);
        GameObject* flag = Box("Finish", {0, 0}, {1, 4}, 0, Layer::Trigger, true);
        auto* finish = flag->AddComponent<Finish>();
        finish->playerMask = LayerMask::Of({Layer::PlayerLimb});
        GameObject* limb = Box("Limb", c.start, {0.2f, 0.2f}, 1, Layer::PlayerLimb);
        auto* body = limb->GetComponent<Rigidbody>();
        body->setUseGravity(false);
        body->setVelocity({c.velocity, 0.0f});
        StepPhysics(120);
        EXPECT_EQ(controller->gameResult, c.expected);
        for (GameObject* go : {controller->gameObject(), platform, flag, limb})
            DestroyImmediate(go);
    }
}

TEST_F(FinishTest, AFallingLimbLandsOnlyOverGroundThatReachesTheSurface) {
    Finish& finish = *GameObject::Create("Finish")->AddComponent<Finish>();
    Box("Platform", {0, 1.5f}, {2, 1}, 0, Layer::Ground);  // top at 2, x from -1 to 1
    Box("Lower", {6, 1.0f}, {2, 1}, 0, Layer::Ground);     // top at 1.5, under a flag at 2
    StepPhysics(1);
    struct Case {
        const char* what;
        glm::vec3 limb;
        float velocityY;
        bool lands;
    };
    const Case cases[] = {
        {"coming down onto the platform", {0, 2.5f, 0}, -9.0f, true},
        {"coming down from high up", {0, 4.1f, 0}, -9.0f, true},
        {"falling past its edge", {1.3f, 2.5f, 0}, -9.0f, false},
        {"falling below the surface", {1.3f, 1.9f, 0}, -9.0f, false},
        {"onto ground half a metre below the flag", {6, 2.5f, 0}, -9.0f, false},
        {"drifting over the pit, hardly sinking", {1.3f, 2.5f, 0}, -0.99f, true},
        {"sinking at the falling speed over the pit", {1.3f, 2.5f, 0}, -1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(finish.Lands(2.0f, c.limb, c.velocityY), c.lands);
    }
}

// After the win the camera looks at the flag, not at a body that may roll on into the pit;
// a new target (the restart's) ends the hold.
TEST_F(FinishTest, TheCameraHoldsTheFinishAfterAWin) {
    GameObject::Create("Game")->AddComponent<ParkourGC>();
    GameObject* view = GameObject::Create("Camera");
    view->AddComponent<Camera>();
    auto* camera = view->AddComponent<CameraFollow>();
    camera->followOffset = {3.0f, 1.2f, 0.0f};
    Finish* finish = MakeFinish(true);
    GameObject* body = Box("Falling", {0, 2}, {0.3f, 0.3f}, 1, Layer::PlayerLimb);
    camera->SetCameraTarget(body->transform());
    StepPhysics(60);
    ASSERT_EQ(GameControllerBase::instance()->GetGameResult(), GameResult::win);
    EXPECT_EQ(camera->target(), finish->transform());
    EXPECT_TRUE(camera->holding());
    body->transform()->setPosition({40.0f, -30.0f, 0.0f});  // the body goes its way
    RunFor(3.0);
    const glm::vec3 flag = finish->transform()->position() + finish->cameraHoldOffset;
    EXPECT_NEAR(view->transform()->position().x, flag.x, 0.05f);
    EXPECT_NEAR(view->transform()->position().y, flag.y, 0.05f);
    camera->SetCameraTarget(body->transform());
    EXPECT_FALSE(camera->holding());
}

// The figure's middle must stand over the landing ground, both sides of it, to win: hands on
// the surface do not hold up a body hanging past the lip.
TEST_F(FinishTest, TheFigureWinsOnlyWithItsMiddleOverTheLandingGround) {
    Finish& finish = *GameObject::Create("Finish")->AddComponent<Finish>();
    Box("Platform", {0, 1.5f}, {2, 1}, 0, Layer::Ground);  // top at 2, x from -1 to 1
    StepPhysics(1);
    struct Case {
        const char* what;
        glm::vec3 middle;
        bool above;
    };
    const Case cases[] = {
        {"lying on the surface", {0, 2.1f, 0}, true},
        {"standing upright", {0.5f, 2.9f, 0}, true},
        {"high over the platform", {0, 5.0f, 0}, true},
        {"half past the lip", {0.9f, 2.1f, 0}, false},
        {"over the pit", {1.5f, 2.5f, 0}, false},
        {"below the surface against the wall", {1.1f, 1.5f, 0}, false},
        {"below the surface inside the ground", {0, 1.9f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(finish.FigureAbove(2.0f, c.middle), c.above);
    }
}
