#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "game/KillerGC.h"
#include "game/ParkourGC.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/resources/Resources.h"
#include "support/EngineTest.h"
#include "ui/CanvasManager.h"
#include "ui/DialogWindow.h"
#include "ui/GameResultCanvas.h"
#include "ui/HudRegistration.h"
#include "ui/InGameCanvasController.h"

// The game's own HUD prefab in a scene with a level controller of the chosen mode.
class HudTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterHudComponents();
    }

    // The level controller first, so that the hub finds its mode when it wakes.
    template <class GC>
    GC* MakeLevel() {
        GC* gc = GameObject::Create("Level")->AddComponent<GC>();
        hudRoot = Instantiate(Resources::Load("UI/HUD"));
        EXPECT_NE(hudRoot, nullptr) << "UI/HUD did not load";
        hub = hudRoot ? hudRoot->GetComponent<CanvasManager>() : nullptr;
        hud = hub ? hub->inGameCanvasController.get() : nullptr;
        return gc;
    }

    GameObject* Child(std::string_view path) const {
        Transform* t = hudRoot->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }

    // Long enough for any fade of the display (0.3 s at most) to have ended.
    void FinishFades() { RunFor(0.4); }

    GameObject* hudRoot = nullptr;
    CanvasManager* hub = nullptr;
    InGameCanvasController* hud = nullptr;
};
