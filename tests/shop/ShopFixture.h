#pragma once

#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "game/GameData.h"
#include "game/ParkourGC.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "shop/ShopRegistration.h"
#include "shop/StuntShopManager.h"
#include "support/EngineTest.h"
#include "ui/CanvasManager.h"
#include "ui/DialogWindow.h"

// The game's HUD with its stunt shop in a parkour level, played with the mouse.
class ShopTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterShopComponents();
        // The catalogue outlives scenes; every test starts from nothing bought.
        for (StuntInfo& stunt : GameData::GetStuntsInfo())
            stunt.purchaseState = StuntPurchaseState::none;
    }

    // A fresh start for the next case of a table: new engine, empty store.
    void NextCase() {
        TearDown();
        SetUp();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();
    }

    // The level with `money` coins in the store and whatever else the test stored before.
    void MakeLevel(int money) {
        PlayerPrefs::SetInt("money", money);
        GameObject::Create("Level")->AddComponent<ParkourGC>();
        hudRoot = Instantiate(Resources::Load("UI/HUD"));
        ASSERT_NE(hudRoot, nullptr) << "UI/HUD did not load";
        hub = hudRoot->GetComponent<CanvasManager>();
        ASSERT_NE(hub, nullptr);
        shop = dynamic_cast<StuntShopManager*>(hub->stuntShopManager.get());
        ASSERT_NE(shop, nullptr) << "the hub added no stunt shop";
        hud = hub->inGameCanvasController.get();
        Step();
    }

    void OpenShop() {
        hub->ActivateStuntShopManager(true);
        RunFor(0.4);
    }

    ShopStuntButton* Button(const std::string& stunt) const { return shop->GetStuntButton(stunt); }
    ShopStuntInventoryCell* Cell(int i) const { return shop->stuntCells.at(i).get(); }

    static glm::vec2 Centre(const Component* element) {
        const auto* rect = element->gameObject()->GetComponent<RectTransform>();
        const auto corners = rect->GetScreenCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    // A point on the screen over no element of the shop's list or cells.
    static glm::vec2 EmptySpot() { return {60.0f, 40.0f}; }

    static void Queue(InputEvent::Kind kind, glm::vec2 at) {
        InputEvent e{};
        e.kind = kind;
        e.position = at;
        Input::Queue(e);
    }
    void Press(glm::vec2 at) {
        Queue(InputEvent::Kind::pointer_move, at);
        Step();
        Queue(InputEvent::Kind::pointer_down, at);
        Step();
    }
    void Release(glm::vec2 at) {
        Queue(InputEvent::Kind::pointer_up, at);
        Step();
    }
    // Presses at `from`, moves to `to` in a few steps so the button follows, lets go there,
    // and waits for the moves that follow to end.
    void Drag(glm::vec2 from, glm::vec2 to) {
        Press(from);
        for (int i = 1; i <= 4; ++i) {
            Queue(InputEvent::Kind::pointer_move, from + (to - from) * (i / 4.0f));
            Step(3);
        }
        Step(20);
        Release(to);
        RunFor(0.5);
    }
    void Click(glm::vec2 at) {
        Press(at);
        Release(at);
        RunFor(0.4);
    }

    DialogWindow* Dialog() const { return DialogWindow::instance(); }
    bool DialogShown() const { return Dialog() && Dialog()->canvasRoot->activeSelf(); }
    std::string DialogText() const { return Dialog()->dialogText->text(); }
    // Answers the open question: "No" is the first button, "Yes" the second.
    void Answer(bool yes) {
        Dialog()->doubleButtonGroup.buttons[yes ? 1 : 0].buttonComponent->Press();
        RunFor(0.5);
    }
    void PressOk() {
        Dialog()->singleButtonGroup.buttons[0].buttonComponent->Press();
        RunFor(0.5);
    }

    static bool InList(const ShopStuntButton* b) {
        return b->dragState == StuntDragState::none && !b->freezePositionTracking &&
               glm::distance(b->position(), b->startAnchoredPosition) < 0.5f;
    }
    bool InCell(const ShopStuntButton* b, int i) const {
        return b->dragState == StuntDragState::seted_to_cell && !b->freezePositionTracking &&
               Cell(i)->currentCellStunt == b->stuntName &&
               glm::distance(b->position(), Cell(i)->position()) < 0.5f;
    }
    static void Buy(const std::string& stunt) {
        PlayerPrefs::SetInt(std::string("purchase_") + stunt, 1);
    }

    GameObject* hudRoot = nullptr;
    CanvasManager* hub = nullptr;
    StuntShopManager* shop = nullptr;
    InGameCanvasController* hud = nullptr;
};
