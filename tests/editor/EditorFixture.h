#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "editor/DataManager.h"
#include "editor/EditorRegistration.h"
#include "editor/EditorUIController.h"
#include "editor/ItemManager.h"
#include "editor/ItemPrefabHolder.h"
#include "editor/LevelButton.h"
#include "editor/WorldMap.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "support/EngineTest.h"

// The shipped editor scene with the program's component types, driven by pointer events as
// a player's mouse would.
class EditorSceneTest : public EngineTest {
protected:
    static constexpr double frame = 1.0 / 60.0;

    void SetUp() override {
        EngineTest::SetUp();
        RegisterEditorComponents();
        Engine::instance().AddSystem(std::make_unique<AnimationSystem>());
        Engine::instance().AddSystem(std::make_unique<PhysicsSystem>());
    }
    void TearDown() override {
        EngineTest::TearDown();
        Engine::instance().RemoveSystems();
        Time::setTimeScale(1.0f);
    }

    void LoadEditor() {
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow("Editor_0", &error)) << error;
        Step(2);
        ui = EditorUIController::instance();
        items = ItemManager::instance();
        data = DataManager::instance();
        ASSERT_TRUE(ui && items && data);
    }

    // A world made from the name pop-up, as the create button does.
    LevelButton* CreateWorld(const std::string& name) {
        ui->OpenPopUp();
        ui->OnInputNameFieldValueChange(name);
        ui->CreateLevelButton();
        Step(1);
        return Entries().front();
    }
    // The entries of the world list, top first.
    std::vector<LevelButton*> Entries() const {
        std::vector<LevelButton*> entries;
        for (Transform* row : ui->buttonContainer->transform()->children())
            if (auto* entry = row->gameObject()->GetComponent<LevelButton>())
                if (row->gameObject()->live()) entries.push_back(entry);
        return entries;
    }
    void Open(LevelButton* entry) {
        entry->OpenLevelEditor();
        Step(1);
    }
    std::vector<ItemPrefabHolder*> Holders(WorldMap* world) const {
        return world->gameObject()->GetComponentsInChildren<ItemPrefabHolder>(true);
    }

    glm::vec2 ScreenOf(glm::vec3 world) const {
        return glm::vec2(items->levelEditorCamera->WorldToScreenPoint(world));
    }
    static void Pointer(InputEvent::Kind kind, glm::vec2 at) {
        InputEvent event{kind};
        event.position = at;
        Input::Queue(event);
    }
    // A press at `world` held for `frames` frames of `seconds` (the release frame counted).
    void Press(glm::vec3 world, int frames = 2, double seconds = frame) {
        Pointer(InputEvent::Kind::pointer_down, ScreenOf(world));
        Step(1, seconds);
        for (int i = 2; i < frames; ++i) Step(1, seconds);
        Pointer(InputEvent::Kind::pointer_up, ScreenOf(world));
        Step(1, seconds);
    }
    // Down at `from`, then one move per entry of `path`, then up where the last move ended.
    // The points are where those world points are on the screen before the drag begins.
    void Drag(glm::vec3 from, const std::vector<glm::vec3>& path) {
        std::vector<glm::vec2> screen;
        for (const glm::vec3& to : path) screen.push_back(ScreenOf(to));
        glm::vec2 last = ScreenOf(from);
        Pointer(InputEvent::Kind::pointer_down, last);
        Step(1);
        for (const glm::vec2& to : screen) {
            last = to;
            Pointer(InputEvent::Kind::pointer_move, last);
            Step(1);
        }
        Pointer(InputEvent::Kind::pointer_up, last);
        Step(1);
    }

    EditorUIController* ui = nullptr;
    ItemManager* items = nullptr;
    DataManager* data = nullptr;
};
