#include <gtest/gtest.h>

#include "LevelTest.h"
#include "game/GameControllerBase.h"
#include "game/ParkourGC.h"
#include "level/Finish.h"
#include "platform/log/Log.h"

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
