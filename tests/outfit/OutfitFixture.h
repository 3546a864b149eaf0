#pragma once

#include <string>

#include <gtest/gtest.h>

#include "outfit/OutfitCanvasManager.h"
#include "outfit/OutfitRegistration.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/DialogWindow.h"
#include "ui/HudFixture.h"

// A parkour level's HUD with the game's own outfit shop made into it, as a level gets it.
class OutfitTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        RegisterOutfitComponents();
    }

    OutfitCanvasManager* MakeShop() {
        MakeLevel<ParkourGC>();
        shop = OutfitCanvasManager::InScene();
        EXPECT_NE(shop, nullptr);
        return shop;
    }

    void SetMoney(int coins) { GameData::instance()->setMoney(coins); }
    int Money() { return GameData::instance()->money(); }

    DialogWindow& Dialog() { return *DialogWindow::instance(); }
    bool DialogShown() { return Dialog().canvasRoot->activeSelf(); }
    std::string DialogText() { return Dialog().dialogText->text(); }
    // "No" is the first button of the question, "Yes" the second.
    void Answer(bool yes) {
        FinishFades();
        Dialog().doubleButtonGroup.buttons[yes ? 1 : 0].buttonComponent->Press();
        FinishFades();
    }

    OutfitItemData& Item(int id) { return *shop->GetItem(id); }
    static int StoredState(int id) {
        return PlayerPrefs::GetInt(OutfitCanvasManager::ItemKey(id), 0);
    }
    static int StoredWorn(int type) {
        return PlayerPrefs::GetInt(OutfitCanvasManager::WornKey(type), type * 100);
    }

    OutfitCanvasManager* shop = nullptr;
};
