/*
 * Drives the switch between editing and test play through the real editor scene. Most steps go
 * through ui, which changes the state, while the checks read the controller, the open world and
 * the placed items. A placed box has a sprite for editing and a live object for play, and the
 * tests follow both through repeated plays. Others cover winning, changing worlds, leaving for the
 * menu and running out of lives, where state carried over from an earlier play would show.
 */
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "editor/EditorCameraFollow.h"
#include "editor/EditorCanvasManager.h"
#include "editor/EditorController.h"
#include "editor/EditorStickmanPlayer.h"
#include "editor/ParkourEditorGC.h"
#include "game/GameData.h"
#include "game/GameEvents.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "player/SlowmotionManager.h"

namespace {

class EditorTestPlayTest : public EditorSceneTest {
protected:
    void SetUp() override {
        EditorSceneTest::SetUp();
        LoadEditor();
        // The shared instance has the base type; the cast fails the set-up if the scene holds
        // another kind of controller.
        controller = dynamic_cast<ParkourEditorGC*>(EditorControllerBase::instance());
        ASSERT_NE(controller, nullptr);
    }
    // Places the first item of the list with a tap. The spot must be empty and nothing may be
    // selected, or the tap would select or deselect instead. The new box is taken to be the last
    // holder in the world.
    ItemPrefabHolder* PlaceBox(glm::vec3 at) {
        items->ChooseItem(items->itemSOArray[0].get());
        Press(at);
        return Holders(ui->currentWorld.get()).back();
    }
    // Walks up from the component's own transform to the root, so the world's own object counts as
    // under it too. Reaching the root without meeting the world gives false.
    static bool Under(const Component* component, const WorldMap* world) {
        for (Transform* t = component->transform(); t; t = t->parent())
            if (t == world->transform()) return true;
        return false;
    }
    ParkourEditorGC* controller = nullptr;
};

TEST_F(EditorTestPlayTest, TheTwoStatesSwitchScreensCamerasAndItemsAndPlayDropsTheSelection) {
    Open(CreateWorld("Test"));
    WorldMap* world = ui->currentWorld.get();
    ItemPrefabHolder* box = PlaceBox({2, 3, 0});
    // A second tap on the same spot selects the box, so that there is a selection for play to
    // drop.
    Press({2, 3, 0});
    ASSERT_TRUE(box->selected);
    Camera* editorCamera = items->levelEditorCamera.get();
    GameObject* hud = EditorCanvasManager::instance()->gameObject();

    // Expected values for one state; worldCameraAndCanvas covers two objects that have to switch
    // together.
    struct Row {
        EditorState state;
        bool editingScreen, worldCameraAndCanvas, editorCamera, liveItems, hud;
    };
    // Play comes first because the world opens in the editing state; the second row then checks
    // the way back.
    for (const Row& row : {Row{EditorState::Gameplay, false, true, false, true, true},
                           Row{EditorState::LevelEditor, true, false, true, false, false}}) {
        if (row.state == EditorState::Gameplay)
            ui->ChangeToGamePlayState();
        else
            ui->ChangeToEditorState();
        Step(1);
        SCOPED_TRACE(EnumNames<EditorState>::names[static_cast<int>(row.state)]);
        EXPECT_TRUE(ui->IsState(row.state));
        EXPECT_TRUE(items->IsState(row.state));
        EXPECT_TRUE(world->IsState(row.state));
        EXPECT_EQ(ui->levelEditor->activeSelf(), row.editingScreen);
        EXPECT_EQ(world->worldCamera->enabled(), row.worldCameraAndCanvas);
        EXPECT_EQ(world->inGameCanvas->activeSelf(), row.worldCameraAndCanvas);
        EXPECT_EQ(editorCamera->enabled(), row.editorCamera);
        ASSERT_TRUE(box->itemPrefab);
        EXPECT_EQ(box->itemPrefab->activeSelf(), row.liveItems);
        // The sprite is the opposite of the live item: exactly one of the two is shown in either
        // state.
        EXPECT_EQ(box->itemSprite->activeSelf(), !row.liveItems);
        EXPECT_EQ(hud->activeSelf(), row.hud);
        // Play dropped the selection: nothing is dragged, and the camera pans again after.
        EXPECT_FALSE(box->selected);
        EXPECT_EQ(items->currentItemPrefabHolder.get(), nullptr);
    }
}

TEST_F(EditorTestPlayTest, EveryPlayStartsFromFreshLiveItemsWhereTheirSpritesAre) {
    Open(CreateWorld("Test"));
    ItemPrefabHolder* box = PlaceBox({-4, 3, 0});
    ui->ChangeToGamePlayState();
    Step(30);
    // Kept for comparing addresses; after the next play begins it must not be dereferenced,
    // because the object may be gone.
    GameObject* firstLive = box->itemPrefab.get();
    ASSERT_NE(firstLive, nullptr);
    EXPECT_LT(firstLive->transform()->position().y, 3.0f) << "the live box falls in play";

    ui->ChangeToEditorState();
    ui->ChangeToGamePlayState();
    Step(1);
    GameObject* secondLive = box->itemPrefab.get();
    ASSERT_NE(secondLive, nullptr);
    EXPECT_NE(secondLive, firstLive);
    // The new box has already had one frame to fall, hence the small margins in height and speed
    // instead of exact values.
    EXPECT_NEAR(secondLive->transform()->position().y, 3.0f, 0.05f);
    EXPECT_LT(glm::length(secondLive->GetComponent<Rigidbody>()->velocity()), 0.5f);

    // A live item that is gone (a barrel that blew up) is back for the next play.
    Destroy(secondLive);
    // Gives the destruction a frame to take effect before the states are switched.
    Step(1);
    ui->ChangeToEditorState();
    ui->ChangeToGamePlayState();
    Step(1);
    ASSERT_TRUE(box->itemPrefab);
    EXPECT_TRUE(box->itemPrefab->activeInHierarchy());
}

TEST_F(EditorTestPlayTest, AWinPaysNothingAndTheWorldCanBePlayedAgainWithoutReloading) {
    Open(CreateWorld("Test"));
    // Read before play, so the check does not depend on how much money the game starts with.
    const int money = GameData::instance()->money();
    ui->ChangeToGamePlayState();
    Step(1);
    GameEvents::TriggerEvent(GameEvent::on_start_gameplay);
    EXPECT_EQ(controller->gameState, GameState::gameplay);
    controller->ReachFinish();
    EXPECT_EQ(controller->gameResult, GameResult::win);
    EXPECT_EQ(controller->gameState, GameState::after_gameplay);
    // Waits before looking at the money, so that a payment made with a short delay would be
    // noticed as well.
    RunFor(1.5);
    EXPECT_EQ(GameData::instance()->money(), money);
    EXPECT_EQ(controller->levelReward, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("parkour_level_1", 0), 0) << "nothing unlocked";
    controller->OnPlayerDeath();
    EXPECT_EQ(controller->gameResult, GameResult::win) << "a later death is ignored";

    ui->ChangeToEditorState();
    // Lowered on purpose: if the count were still at its maximum, the check below would pass even
    // without a reset.
    controller->playerLifesCount = 1;
    ui->ChangeToGamePlayState();
    Step(1);
    EXPECT_EQ(controller->gameResult, GameResult::none);
    EXPECT_EQ(controller->gameState, GameState::before_start);
    EXPECT_EQ(controller->playerLifesCount, controller->maxPlayerLifesCount);
    // The finish counts although no start event was sent for this play.
    controller->ReachFinish();
    EXPECT_EQ(controller->gameResult, GameResult::win) << "the second play can be won too";
}

TEST_F(EditorTestPlayTest, TestPlayTakesTheOpenWorldsOwnFigureAndCamera) {
    LevelButton* first = CreateWorld("First");
    LevelButton* second = CreateWorld("Second");
    // First opened before the second: its figure and camera were met first.
    for (LevelButton* entry : {first, second, first}) {
        Open(entry);
        ui->ChangeToGamePlayState();
        Step(1);
        WorldMap* world = entry->currentWorldMap.get();
        SCOPED_TRACE(entry->buttonName);
        ASSERT_NE(controller->editorPlayer(), nullptr);
        EXPECT_TRUE(Under(controller->editorPlayer(), world));
        // The figure and the camera are also reachable through shared instances, which have to
        // follow the open world just as the controller does.
        EXPECT_EQ(StickmanPlayer::instance(), controller->editorPlayer());
        ASSERT_NE(controller->editorCamera(), nullptr);
        EXPECT_TRUE(Under(controller->editorCamera(), world));
        EXPECT_EQ(CameraFollow::instance(), controller->editorCamera());
        EXPECT_TRUE(world->worldCamera->enabled());
        for (LevelButton* other : {first, second})
            if (other != entry) {
                // In the first pass the second world has not been opened yet, so its map has to
                // exist from creation and stay inactive.
                EXPECT_FALSE(other->currentWorldMap->gameObject()->activeInHierarchy());
                EXPECT_FALSE(other->currentWorldMap->worldCamera->enabled());
            }
        ui->ChangeToEditorState();
        ui->CloseLevelEditor();
        Step(1);
    }
}

// Tries both ways out, the back button and the controller's menu call, against the same
// expectations.
TEST_F(EditorTestPlayTest, LeavingForTheMenuStopsSlowMotionAndEmptiesTheEventBus) {
    using Leave = void (*)(ParkourEditorGC*);
    for (Leave leave :
         {Leave([](ParkourEditorGC*) { EditorController::instance()->OnBackButtonPressed(); }),
          Leave([](ParkourEditorGC* gc) { gc->GotoMainMenu(); })}) {
        // The previous way out has left the editor, so the scene is loaded anew and the controller
        // fetched again; the old pointer belongs to the scene before.
        LoadEditor();
        controller = dynamic_cast<ParkourEditorGC*>(EditorControllerBase::instance());
        ASSERT_NE(controller, nullptr);
        SlowmotionManager::instance()->CreateSlowmotion({0.2f, 0.1f, 5.0f, 0.1f});
        Step(20);
        // Makes sure that slow motion is really running; otherwise the check for normal speed
        // would prove nothing.
        ASSERT_LT(Time::timeScale(), 0.5f);
        bool heard = false;
        // The listener refers to a variable of this pass, so it must be off the bus before the
        // pass ends.
        GameEvents::RegisterEvent(GameEvent::on_restart,
                                  GameAction::From([&heard] { heard = true; }));
        leave(controller);
        // No frame is stepped after leaving, so both the time scale and the bus have to be reset
        // within the call itself.
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        GameEvents::TriggerEvent(GameEvent::on_restart);
        EXPECT_FALSE(heard);
    }
}

}  // namespace

namespace {

TEST_F(EditorTestPlayTest, TwoSoftRestartsResetTheFigureAndTheThirdReloadsTheEditor) {
    Open(CreateWorld("Test"));
    ui->ChangeToGamePlayState();
    Step(1);
    ASSERT_EQ(controller->maxPlayerLifesCount, 3);
    // Three lives allow two soft restarts: the count goes from 3 to 2 and then to 1, with the same
    // controller still in place.
    for (int lifes : {2, 1}) {
        GameEvents::TriggerEvent(GameEvent::on_start_gameplay);
        controller->OnPlayerDeath();
        controller->RestartLevel();
        EXPECT_EQ(controller->playerLifesCount, lifes);
        EXPECT_EQ(controller->gameState, GameState::before_start);
        EXPECT_EQ(controller->gameResult, GameResult::none) << "another attempt may decide";
    }
    // Becomes empty when the controller is destroyed, which tells a real reload from another reset
    // in place.
    Ref<ParkourEditorGC> old(controller);
    controller->RestartLevel();
    // Leaves time for the reload, which need not happen within the call.
    RunFor(1.5);
    EXPECT_FALSE(old) << "the editor scene was loaded again";
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Editor_0");
    // Fetched anew, because ui still points to the controller of the scene that was replaced.
    EXPECT_TRUE(EditorUIController::instance()->isMenu) << "back at the world list";
}

}  // namespace
