#pragma once

#include <string>

#include <gtest/gtest.h>

#include "abilities/AbilitiesCanvas.h"
#include "abilities/AbilitiesRegistration.h"
#include "abilities/AbilityIndicator.h"
#include "game/GameData.h"
#include "game/ParkourGC.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/EngineTest.h"
#include "ui/CanvasManager.h"
#include "ui/DialogWindow.h"

// The game's HUD with its abilities screen in a parkour level.
class AbilitiesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterAbilitiesComponents();
    }

    void NextCase() {
        TearDown();
        SetUp();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();
    }

    void MakeLevel(int money) {
        PlayerPrefs::SetInt("money", money);
        GameObject::Create("Level")->AddComponent<ParkourGC>();
        GameObject* hudRoot = Instantiate(Resources::Load("UI/HUD"));
        ASSERT_NE(hudRoot, nullptr);
        hub = hudRoot->GetComponent<CanvasManager>();
        canvas = dynamic_cast<AbilitiesCanvas*>(hub->abilitiesCanvas.get());
        ASSERT_NE(canvas, nullptr) << "the hub added no abilities screen";
        Step();
    }
    void Open() {
        hub->ActivateAbilitiesCanvas(true);
        RunFor(0.4);
    }

    AbilityProperty& Prop(const std::string& name) {
        AbilityProperty* prop = canvas->GetAbilityProperty(name);
        EXPECT_NE(prop, nullptr) << name;
        return *prop;
    }
    AbilityIndicator* Row(const std::string& name) {
        return dynamic_cast<AbilityIndicator*>(Prop(name).propertyDrawer.get());
    }
    std::string Price(const std::string& name) { return Row(name)->priceText->text(); }
    // How many pips of the row are lit.
    int Lit(const std::string& name) {
        int lit = 0;
        for (const auto& pip : Row(name)->indicators) lit += pip->gameObject()->activeSelf();
        return lit;
    }
    void Plus(const std::string& name) { canvas->ClickProperty(&Prop(name), 1); }
    void Minus(const std::string& name) { canvas->ClickProperty(&Prop(name), -1); }
    bool DialogShown() const {
        return DialogWindow::instance() && DialogWindow::instance()->canvasRoot->activeSelf();
    }
    static int Money() { return GameData::instance()->money(); }

    CanvasManager* hub = nullptr;
    AbilitiesCanvas* canvas = nullptr;
};
