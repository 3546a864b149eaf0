/*
 * Checks that the editor's test play uses the editor's own shop and equipment classes, and that a
 * worn item is put on the right figure once. The fixture stores the purchase before loading the
 * scene; Play and Leave then take a world in and out of test play. The tests look at the shared
 * hub and controller, and count pieces over all holders to catch double dressing.
 */
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "editor/EditorCanvasManager.h"
#include "editor/EditorControllerBase.h"
#include "editor/EditorEquipmentPlayerHolder.h"
#include "editor/EditorOutfitCanvasManager.h"
#include "editor/EditorStickmanPlayer.h"
#include "editor/EditorStuntShopManager.h"
#include "game/GameEvents.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

// The shops and the equipment of the editor's test play, with a hard hat bought and worn.
class EditorShopTwinsTest : public EditorSceneTest {
protected:
    void SetUp() override {
        EditorSceneTest::SetUp();
        // Stored before LoadEditor, so the hat is already owned and worn when the scene comes up.
        PlayerPrefs::SetInt(OutfitCanvasManager::ItemKey(1), 2);
        PlayerPrefs::SetInt(OutfitCanvasManager::WornKey(0), 1);
        LoadEditor();
        controller = EditorControllerBase::instance();
        ASSERT_NE(controller, nullptr);
    }
    void Play(LevelButton* entry) {
        Open(entry);
        ui->ChangeToGamePlayState();
        Step(1);
    }
    // Reverses Play: back to the editing state first, then out of the world, with a frame for the
    // change to settle.
    void Leave() {
        ui->ChangeToEditorState();
        ui->CloseLevelEditor();
        Step(1);
    }
    // Pieces that all the scene's holders have put on `skeleton`.
    static std::size_t PiecesOn(IStickmanSkeletonHolder* skeleton) {
        // Sums over the holders found in the scene, not just the figure's own, so a second holder
        // dressing the same skeleton gives 2 instead of 1.
        std::size_t pieces = 0;
        for (EquipmentPlayerHolder* holder : FindObjectsOfType<EquipmentPlayerHolder>(true))
            pieces += holder->ItemsOn(skeleton).size();
        return pieces;
    }
    EditorControllerBase* controller = nullptr;
};

TEST_F(EditorShopTwinsTest, TheEditorSceneBuildsTheEditorShopsAndEquipmentHolder) {
    Play(CreateWorld("World"));
    EditorCanvasManager* hub = EditorCanvasManager::instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_NE(dynamic_cast<EditorStuntShopManager*>(hub->stuntShopManager.get()), nullptr);
    EXPECT_NE(dynamic_cast<EditorOutfitCanvasManager*>(hub->outfitCanvasManager.get()), nullptr);
    // Counted by the base type, so a plain shop left beside the editor's version would raise the
    // count to 2.
    EXPECT_EQ(FindObjectsOfType<StuntShopManager>(true).size(), 1u) << "one stunt shop";
    EXPECT_EQ(FindObjectsOfType<OutfitCanvasManager>(true).size(), 1u) << "one outfit shop";
    ASSERT_NE(controller->editorPlayer(), nullptr);
    EXPECT_NE(controller->editorPlayer()->GetComponent<EditorEquipmentPlayerHolder>(), nullptr);

    // Whatever the stored lesson flag says, the editor's shop never shows its drag lesson.
    PlayerPrefs::SetInt(StuntShopManager::tutorialKey, 0);
    hub->ActivateStuntShopManager(true);
    auto* shop = dynamic_cast<StuntShopManager*>(hub->stuntShopManager.get());
    ASSERT_TRUE(shop && shop->Tutorial);
    EXPECT_FALSE(shop->Tutorial->activeSelf());
}

TEST_F(EditorShopTwinsTest, OnlyThePlayedWorldsFigureIsDressedAtTheLaunchAndOnlyOnce) {
    LevelButton* first = CreateWorld("First");
    LevelButton* second = CreateWorld("Second");
    // The first world is played and left so that its figure and holder have been set up before the
    // second world is launched.
    Play(first);
    Leave();
    Play(second);
    EditorStickmanPlayer* player = controller->editorPlayer();
    ASSERT_NE(player, nullptr);
    GameEvents::TriggerEvent(GameEvent::on_start_gameplay);
    EXPECT_EQ(PiecesOn(player->physicsController()), 1u)
        << "the hard hat, put on by the figure's own holder alone";
    auto* own = player->GetComponent<EquipmentPlayerHolder>();
    ASSERT_NE(own, nullptr);
    // Together with the total of 1 above, this shows that no other holder contributed.
    EXPECT_EQ(own->ItemsOn(player->physicsController()).size(), 1u);
}

}  // namespace
