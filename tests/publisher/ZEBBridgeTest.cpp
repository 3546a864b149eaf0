/*
 * Checks the bridge between the game and the publisher side: a rewarded request with nothing
 * loaded, a single instance that outlives scenes, and a level skip that cannot show a card.
 * Scenes, prefabs and tables are JSON files in a temporary folder that SetUp makes the asset root,
 * so a test writes the files it needs before it loads a scene.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/GameControllerRegistration.h"
#include "game/GameEvents.h"
#include "game/GameRegistration.h"
#include "game/ParkourGC.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/resources/Assets.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "publisher/PublisherRegistration.h"
#include "publisher/ZEBBridge.h"
#include "support/EngineTest.h"

namespace {

class ZEBBridgeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterPublisherComponents();
        // Event handlers are registered globally, so they are cleared before and after each test
        // to keep one test's handlers out of the next.
        GameEvents::UnregisterAllEvents();
        Assets::setRoot(assets.path());
        assets.Write("scenes/Other.json", R"({"objects": [{"name": "Placeholder"}]})");
    }
    void TearDown() override {
        GameEvents::UnregisterAllEvents();
        EngineTest::TearDown();
    }

    TempFolder assets;
};

TEST_F(ZEBBridgeTest, ARewardedRequestIsRefusedAndNeverCallsBack) {
    ZEBBridge* bridge = ZEBBridge::instance();
    EXPECT_FALSE(bridge->IsRewardedReady());
    int done = 0, failed = 0;
    // Asked before a single frame has run, so no card can have loaded. The refusal is the return
    // value alone; the five frames after it give a delayed callback time to show up.
    EXPECT_FALSE(bridge->ShowRewarded([&] { ++done; }, [&] { ++failed; }));
    Step(5);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(failed, 0);
}

TEST_F(ZEBBridgeTest, OneBridgeOutlivesSceneLoadsAndALaterOneRemovesItself) {
    ZEBBridge* bridge = ZEBBridge::instance();
    EXPECT_EQ(ZEBBridge::instance(), bridge);
    EXPECT_EQ(bridge->gameObject()->sceneHandle(), -1);
    GameObject* second = GameObject::Create("Another bridge");
    second->AddComponent<ZEBBridge>();
    // The second bridge removes itself during a frame, so the count is right only after this step.
    Step(1);
    EXPECT_EQ(FindObjectsOfType<ZEBBridge>().size(), 1u);
    std::string error;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Other", &error)) << error;
    EXPECT_EQ(ZEBBridge::instance(), bridge);
}

// A level's skip asks the bridge; with nothing loaded the level stays as it was.
TEST_F(ZEBBridgeTest, ASkipThroughTheBridgeLeavesTheLevelAsItWas) {
    assets.Write("resources/UI/SceneTransitionCanvas.json",
                 R"({"name": "Cover", "components": [{"type": "SceneTransitionCanvas"}]})");
    // The entry with id 7 supplies the reward of 620 that is asserted further down, which shows
    // that the level read this table.
    assets.Write("resources/GameData/SerializedGameData.json",
                 R"({"name": "Table", "components": [{"type": "SerializedGameData",
                     "parkourLevelsData": [{"id": 7, "type": 0, "firstReward": 620,
                                            "susequentReward": 206}]}]})");
    assets.Write("scenes/Parkour_7.json",
                 R"({"objects": [{"name": "GameController",
                                  "components": [{"type": "ParkourGC"}]}]})");
    ZEBBridge::instance();
    std::string error;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Parkour_7", &error)) << error;
    Step(1);
    // The reference turns false once the controller is destroyed, so it can tell later whether the
    // scene was replaced.
    Ref<GameControllerBase> gc(GameControllerBase::instance());
    ASSERT_TRUE(gc);
    ASSERT_EQ(gc->levelData.firstReward, 620);
    // Both reads use the same default of 1000, so the comparison holds even if no money was ever
    // stored.
    int money = PlayerPrefs::GetInt("money", 1000);

    gc->SkipLevel();
    // Two seconds leave room for a delayed reward or scene change to happen before the checks.
    RunFor(2);
    EXPECT_TRUE(gc) << "no scene change";
    EXPECT_EQ(gc->gameResult, GameResult::none);
    EXPECT_EQ(gc->gameState, GameState::before_start);
    EXPECT_EQ(PlayerPrefs::GetInt("money", 1000), money);
    EXPECT_FALSE(PlayerPrefs::HasKey("parkour_level_7"));
}

}  // namespace
