/*
 * Loads the menu scene and drives it with queued pointer events, to check the hanging figure, taps
 * on the backdrop and the shop together. Components are registered and the animation and physics
 * systems added before the scene is loaded. Named elements are clicked at their screen position,
 * so whatever lies on top can take the tap. A stored choice has to be written before LoadMenu.
 */
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "game/MainMenuGC.h"
#include "outfit/OutfitCanvasManager.h"
#include "outfit/OutfitRegistration.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UIGeometry.h"
#include "stickman/StickmanPhysicsController.h"
#include "support/EngineTest.h"
#include "ui/MenuRegistration.h"

namespace {

// The shipped menu scene, clicked as a player clicks it.
class MenuOutfitTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterMenuComponents();
        RegisterOutfitComponents();
        Engine::instance().AddSystem(std::make_unique<AnimationSystem>());
        Engine::instance().AddSystem(std::make_unique<PhysicsSystem>());
    }
    void LoadMenu() {
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow("menu", &error)) << error;
        gc = FindObjectOfType<MainMenuGC>();
        ASSERT_NE(gc, nullptr);
        // Gives the scene half a second to start up before the figure is looked up and its pieces
        // are counted.
        RunFor(0.5);
        figure = FindObjectOfType<StickmanPhysicsController>();
        ASSERT_NE(figure, nullptr);
    }
    void TearDown() override {
        // The base class tears down while the systems are still in place. They are removed last,
        // so that the next SetUp does not add a second pair to the shared engine.
        EngineTest::TearDown();
        Engine::instance().RemoveSystems();
    }

    // Press and release go into separate frames, so the interface sees the pointer held down in
    // one frame and let go in the next, as with a real tap.
    void Click(glm::vec2 screen) {
        Input::Queue({InputEvent::Kind::pointer_down, screen});
        Step(1);
        Input::Queue({InputEvent::Kind::pointer_up, screen});
        Step(1);
    }
    void Click(const char* element) {
        std::optional<glm::vec2> at = UIGeometry::FindElementCenter(element);
        ASSERT_TRUE(at) << element;
        Click(*at);
    }
    // A point of the backdrop left of the figure, inside the shop's preview when it is open.
    glm::vec2 Backdrop() const {
        return glm::vec2(Camera::main()->WorldToScreenPoint({-4.5f, 2.5f, 0.0f}));
    }

    std::size_t PiecesOnFigure() const {
        std::size_t count = 0;
        for (OutfitItem* item : figure->gameObject()->GetComponentsInChildren<OutfitItem>(true))
            count += item->destroyPending() ? 0 : 1;
        return count;
    }

    MainMenuGC* gc = nullptr;
    StickmanPhysicsController* figure = nullptr;
};

TEST_F(MenuOutfitTest, TheFigureHangsLiveAndTheOpenShopKeepsTapsOffTheBackdrop) {
    LoadMenu();
    const glm::vec3 before = figure->transform()->Find("spine0")->position();
    RunFor(2.0);
    EXPECT_GT(glm::length(figure->transform()->Find("spine0")->position() - before), 0.05f)
        << "the ragdoll moves on its wandering hook";

    Click(Backdrop());
    EXPECT_EQ(gc->SpawnedItems().size(), 1u);

    Click("OutfitsButton");
    RunFor(0.4);
    OutfitCanvasManager* shop = OutfitCanvasManager::instance();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->gameObject()->activeInHierarchy());
    EXPECT_FALSE(GameObject::Find("MainPanel")) << "the menu's panels make room for the preview";
    // The same point dropped an item before the shop was opened, so an unchanged count means the
    // shop took the tap.
    Click(Backdrop());
    EXPECT_EQ(gc->SpawnedItems().size(), 1u) << "a tap on the open shop drops nothing";

    Click("CloseButton");
    RunFor(0.4);
    EXPECT_FALSE(shop->gameObject()->activeInHierarchy());
    Click(Backdrop());
    EXPECT_EQ(gc->SpawnedItems().size(), 2u);
}

TEST_F(MenuOutfitTest, TheMenuFigureWearsTheStoredChoiceAndWhatIsBoughtInTheShop) {
    // Item 1 is stored as owned and worn, and as the choice of type 0, before the scene reads the
    // store.
    PlayerPrefs::SetInt(OutfitCanvasManager::ItemKey(1), 2);
    PlayerPrefs::SetInt(OutfitCanvasManager::WornKey(0), 1);
    LoadMenu();
    EXPECT_EQ(PiecesOnFigure(), 1u) << "the hat from the store";

    Click("OutfitsButton");
    RunFor(0.4);
    Click("Tab1");
    Click("Item101");
    Click("BuyButton");
    RunFor(0.4);
    Click("Button1");  // "Yes"
    RunFor(0.4);
    EXPECT_EQ(PlayerPrefs::GetInt(OutfitCanvasManager::WornKey(1)), 101);
    Click("CloseButton");
    Step(1);
    // The hat is 1 piece and the chest 3. If closing the shop dressed the figure a second time
    // without undressing it, the count would be higher than 4.
    EXPECT_EQ(PiecesOnFigure(), 4u) << "the hat and a chest piece of three, one set only";
}

}  // namespace
