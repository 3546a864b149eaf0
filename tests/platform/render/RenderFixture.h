#pragma once

#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "support/EngineTest.h"

inline void PrintTo(const Rgba8& c, std::ostream* os) {
    *os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

inline Rgba8 ToRgba8(const Color& c) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}

// Whether two opaque colours match within `tolerance` per channel.
inline bool Near(Rgba8 a, Rgba8 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// A headless engine drawing into a small off-screen target, with the drawing components
// registered and a camera helper; frames are read back as images.
class RenderFixture : public EngineTest {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;
    static constexpr unsigned kSky = 0xEEF1F5;

    void SetUp() override {
        EngineTest::SetUp();
        RegisterRenderComponents();
        std::string error;
        std::unique_ptr<Display> display = Display::OpenHeadless(kWidth, kHeight, &error);
        ASSERT_TRUE(display) << error;
        Engine::instance().AddSystem(std::make_unique<RenderSystem>(std::move(display)));
        render = Engine::instance().GetSystem<RenderSystem>();
    }

    void TearDown() override {
        EngineTest::TearDown();
        Engine::instance().RemoveSystems();
    }

    // A camera at `position` seeing `halfHeight` world units above and below it: with the
    // default 4.5, one world unit is 20 pixels.
    Camera* MakeCamera(glm::vec2 position = {0, 0}, float halfHeight = 4.5f,
                       unsigned background = kSky) {
        GameObject* go = GameObject::Create("Camera");
        go->setTag("MainCamera");
        go->transform()->setPosition({position, -10});
        Camera* camera = go->AddComponent<Camera>();
        camera->setOrthographicSize(halfHeight);
        camera->setBackgroundColor(Color::FromHex(background));
        return camera;
    }

    // A white square `units` wide, for tinting.
    static std::shared_ptr<Sprite> Square(float units = 1) {
        return Sprite::FromImage(Image(8, 8, {255, 255, 255, 255}), 8 / units);
    }

    // Runs a frame and reads back its picture.
    Image Frame() {
        Step(1);
        std::optional<Image> frame = render->LastFrame();
        EXPECT_TRUE(frame.has_value());
        return frame ? *frame : Image();
    }

    // The pixel under a world point, as the main camera sees it.
    static Rgba8 At(const Image& image, glm::vec2 world) {
        glm::vec3 screen = Camera::main()->WorldToScreenPoint({world, 0});
        int x = static_cast<int>(std::floor(screen.x));
        int y = image.height() - 1 - static_cast<int>(std::floor(screen.y));
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return {};
        return image.At(x, y);
    }

    // Pixels inside the world box [low, high] that differ from `background`.
    static int CountNot(const Image& image, Rgba8 background, glm::vec2 low, glm::vec2 high,
                        int tolerance = 12) {
        glm::vec3 a = Camera::main()->WorldToScreenPoint({low, 0});
        glm::vec3 b = Camera::main()->WorldToScreenPoint({high, 0});
        int count = 0;
        for (int sy = static_cast<int>(a.y); sy < static_cast<int>(b.y); ++sy)
            for (int sx = static_cast<int>(a.x); sx < static_cast<int>(b.x); ++sx) {
                int y = image.height() - 1 - sy;
                if (sx < 0 || y < 0 || sx >= image.width() || y >= image.height()) continue;
                if (!Near(image.At(sx, y), background, tolerance)) ++count;
            }
        return count;
    }

    RenderSystem* render = nullptr;
};
