#pragma once

#include <string>

#include "app/ComponentTypes.h"
#include "app/EngineSystems.h"
#include "platform/render/RenderSystem.h"
#include "support/EngineTest.h"

// The program's own engine systems, headless, with every component type of the game; as the
// program runs headless, only the frames looked at are drawn.
class HeadlessGameTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterAllComponentTypes();
        std::string error;
        ASSERT_TRUE(InstallEngineSystems(true, &error)) << error;
        render = Engine::instance().GetSystem<RenderSystem>();
        ASSERT_NE(render, nullptr);
        render->setDrawing(false);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Engine::instance().RemoveSystems();
    }

    RenderSystem* render = nullptr;
};
