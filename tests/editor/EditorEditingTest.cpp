#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "editor/ItemSO.h"
#include "editor/LevelEditorCamera.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"

namespace {

// An item somewhere in the middle of the view, away from every button.
const glm::vec3 kSpot{2.0f, 3.0f, 0.0f};

class EditorEditingTest : public EditorSceneTest {
protected:
    void SetUp() override {
        EditorSceneTest::SetUp();
        LoadEditor();
        world = CreateWorld("Test");
        Open(world);
    }
    WorldMap* openWorld() const { return ui->currentWorld.get(); }
    LevelButton* world = nullptr;
};

TEST_F(EditorEditingTest, APressShorterThanTheTapLimitInRealTimePlacesTheCurrentItem) {
    struct Case {
        double frameSeconds;
        bool placed;
    };
    // Two frames each: 0.14 s is a tap, 0.15 s is a hold. Slow motion left over from test
    // play must not stretch the limit: the timer counts real time.
    float x = 0.0f;
    for (const Case c : {Case{0.07, true}, Case{0.075, false}, Case{0.05, true}}) {
        const std::size_t before = data->currentSaveWorld->saveItems.size();
        Time::setTimeScale(0.1f);
        // Each press on empty space of its own: a press on an item selects instead.
        Press(kSpot + glm::vec3(x += 3.0f, 0, 0), 2, c.frameSeconds);
        Time::setTimeScale(1.0f);
        EXPECT_EQ(data->currentSaveWorld->saveItems.size(), before + (c.placed ? 1 : 0))
            << c.frameSeconds * 2 << " s";
        EXPECT_FALSE(items->isTouchingScreen);
        EXPECT_EQ(items->screenTouchTimer, 0.0f);
        items->Select(nullptr);
    }
}

TEST_F(EditorEditingTest, ATapPlacesTheCurrentItemWhereTappedAndTheSameTapLaterSelectsIt) {
    items->ChooseItem(items->itemSOArray[1].get());
    Press(kSpot);
    ASSERT_EQ(Holders(openWorld()).size(), 1u);
    ItemPrefabHolder* saw = Holders(openWorld()).front();
    EXPECT_NEAR(saw->transform()->position().x, kSpot.x, 0.02f);
    EXPECT_NEAR(saw->transform()->position().y, kSpot.y, 0.02f);
    EXPECT_EQ(saw->currentSaveItem->itemType, ItemDataType::CircularSaw);
    EXPECT_FALSE(saw->selected);

    // On the item: selects it and places nothing; the camera stops panning.
    Press(kSpot);
    EXPECT_EQ(Holders(openWorld()).size(), 1u);
    EXPECT_TRUE(saw->selected);
    EXPECT_EQ(items->currentItemPrefabHolder.get(), saw);
    EXPECT_FALSE(items->levelEditorCamera->GetComponent<LevelEditorCamera>()->panable);

    // On empty space with an item selected: only deselects. The next tap places.
    const glm::vec3 empty{-3.0f, 1.0f, 0.0f};
    Press(empty);
    EXPECT_EQ(Holders(openWorld()).size(), 1u);
    EXPECT_FALSE(saw->selected);
    EXPECT_TRUE(items->levelEditorCamera->GetComponent<LevelEditorCamera>()->panable);
    Press(empty);
    EXPECT_EQ(Holders(openWorld()).size(), 2u);
}

TEST_F(EditorEditingTest, ADragMovesTheSelectedItemAndIgnoresJumpsOverTheSquareRootOfFive) {
    Press(kSpot);
    ItemPrefabHolder* box = Holders(openWorld()).front();
    Press(kSpot);
    ASSERT_TRUE(box->selected);

    // Four steps of a quarter unit: the item follows the pointer.
    Drag(kSpot, {kSpot + glm::vec3(0.25f, 0, 0), kSpot + glm::vec3(0.5f, 0, 0),
                 kSpot + glm::vec3(0.75f, 0, 0), kSpot + glm::vec3(1.0f, 0, 0)});
    const glm::vec3 moved = kSpot + glm::vec3(1.0f, 0, 0);
    EXPECT_NEAR(box->transform()->position().x, moved.x, 0.02f);
    EXPECT_NEAR(box->currentSaveItem->itemPosition.x, moved.x, 0.02f);

    // 2.2 units in one frame is a move (2.2² < 5), 2.3 units a jump that is dropped; the
    // drag goes on from where the pointer landed.
    Drag(moved, {moved + glm::vec3(0, 2.2f, 0)});
    EXPECT_NEAR(box->transform()->position().y, moved.y + 2.2f, 0.02f);
    const glm::vec3 up = moved + glm::vec3(0, 2.2f, 0);
    Drag(up, {up + glm::vec3(2.3f, 0, 0), up + glm::vec3(2.5f, 0, 0)});
    EXPECT_NEAR(box->transform()->position().x, up.x + 0.2f, 0.02f);
    EXPECT_NEAR(box->transform()->position().y, up.y, 0.02f);
}

TEST_F(EditorEditingTest, TheWorldListIsWrittenOnceWhenAChangeEndsNotWhileAnItemIsHeld) {
    int writes = data->writes();
    Press(kSpot);
    EXPECT_EQ(data->writes(), writes + 1) << "a placed item";
    ItemPrefabHolder* box = Holders(openWorld()).front();
    Press(kSpot);
    writes = data->writes();
    Step(30);
    EXPECT_EQ(data->writes(), writes) << "an item selected and left alone";

    Pointer(InputEvent::Kind::pointer_down, ScreenOf(kSpot));
    Step(1);
    for (int i = 1; i <= 20; ++i) {
        Pointer(InputEvent::Kind::pointer_move, ScreenOf(kSpot + glm::vec3(0.05f * i, 0, 0)));
        Step(1);
    }
    EXPECT_EQ(data->writes(), writes) << "while the drag lasts";
    Pointer(InputEvent::Kind::pointer_up, ScreenOf(kSpot + glm::vec3(1.0f, 0, 0)));
    Step(1);
    EXPECT_EQ(data->writes(), writes + 1) << "the release";
    EXPECT_TRUE(box->selected);

    writes = data->writes();
    items->RemoveItem();
    EXPECT_EQ(data->writes(), writes + 1) << "a deleted item";
    Step(1);
    EXPECT_TRUE(data->currentSaveWorld->saveItems.empty());
    EXPECT_TRUE(Holders(openWorld()).empty());

    writes = data->writes();
    ui->OnInputNameFieldValueChange("Renamed");
    ui->ChangeWorldMapName();
    EXPECT_EQ(data->writes(), writes + 1) << "a rename";
}

TEST_F(EditorEditingTest, ZoomStaysWithinItsLimitsAndWorksOnlyWhileEditing) {
    auto* view = items->levelEditorCamera->GetComponent<LevelEditorCamera>();
    Camera* camera = items->levelEditorCamera.get();
    for (int i = 0; i < 50; ++i) view->ZoomIn();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), view->minZoom);
    for (int i = 0; i < 50; ++i) view->ZoomOut();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), view->maxZoom);

    InputEvent wheel{InputEvent::Kind::scroll};
    wheel.scroll = {0, 1};
    Input::Queue(wheel);
    Step(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), view->maxZoom - view->zoomStep);

    // A pan drags the world along with the pointer, but not in test play.
    const glm::vec3 start = camera->transform()->position();
    Drag({0, 0, 0}, {{-0.5f, 0, 0}, {-1.0f, 0, 0}});
    EXPECT_NEAR(camera->transform()->position().x, start.x + 1.0f, 0.05f);
    ui->ChangeToGamePlayState();
    const glm::vec3 playing = camera->transform()->position();
    Drag({0, 0, 0}, {{-1.0f, 0, 0}});
    EXPECT_EQ(camera->transform()->position(), playing);
}

}  // namespace
