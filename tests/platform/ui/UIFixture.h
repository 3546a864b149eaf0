/*
 * Gives user-interface tests a running engine, short ways to build canvases and elements,
 * simulated pointer input and access to drawn pixels. A test builds its objects, queues pointer
 * events and steps frames, which is when the events take effect. Drawing is optional: AddRenderer
 * has to come before Frame, which steps once and returns the picture. The screen size is static
 * state shared by the tests, so it is set before and after each one.
 */
#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRegistration.h"
#include "support/EngineTest.h"

// GoogleTest calls this to show a colour in a failure message. The casts make the channels print
// as numbers rather than characters.
inline void PrintTo(const Rgba8& c, std::ostream* os) {
    *os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

// A headless engine with the user-interface types registered and a screen of 1280 × 720.
// Canvases made here have no scaler, so canvas units are screen pixels (origin bottom-left)
// unless a test asks for the reference-resolution scaler.
class UITest : public EngineTest {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override {
        EngineTest::SetUp();
        RegisterUIComponents();
        Screen::SetSize(kWidth, kHeight);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Engine::instance().RemoveSystems();
        // Undoes a size set by AddRenderer or by the test itself, which would otherwise carry over
        // into the next test.
        Screen::SetSize(kWidth, kHeight);
    }

    // Draws into an off-screen target of the screen's size from now on.
    void AddRenderer(int width = kWidth, int height = kHeight) {
        std::string error;
        std::unique_ptr<Display> display = Display::OpenHeadless(width, height, &error);
        ASSERT_TRUE(display) << error;
        // The engine takes ownership of the system, so the pointer fetched next is borrowed and
        // ends with RemoveSystems in TearDown.
        Engine::instance().AddSystem(std::make_unique<RenderSystem>(std::move(display)));
        render = Engine::instance().GetSystem<RenderSystem>();
        // The screen has to match the target, because At takes a screen point straight to a pixel
        // of the frame.
        Screen::SetSize(width, height);
    }

    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0,
                       bool scaler = false) {
        GameObject* go = GameObject::Create(name);
        Canvas* canvas = go->AddComponent<Canvas>();
        // A canvas with a higher order lies on top and gets the pointer first.
        canvas->setSortingOrder(sortingOrder);
        if (scaler) go->AddComponent<CanvasScaler>();
        return canvas;
    }

    // An element whose lower-left corner is at `low` in its parent's rect, `size` big.
    static GameObject* MakeElement(const std::string& name, GameObject* parent, glm::vec2 low,
                                   glm::vec2 size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        RectTransform* rt = go->AddComponent<RectTransform>();
        // Both anchors and the pivot are the lower-left corner, so the position is that corner's
        // place in the parent: low {100, 100} with size {200, 100} covers [100, 100] to [300,
        // 200].
        rt->Set({0, 0}, {0, 0}, low, size, {0, 0});
        return go;
    }

    static UIImage* AddImage(GameObject* go, unsigned rgb, bool raycastTarget = true) {
        UIImage* image = go->AddComponent<UIImage>();
        image->setColor(Color::FromHex(rgb));
        image->setRaycastTarget(raycastTarget);
        return image;
    }

    // Input events of one frame, then the frame.
    static void Pointer(InputEvent::Kind kind, glm::vec2 at) {
        // The event is only queued here. Events queued before the same Step belong to the same
        // frame.
        InputEvent e{kind};
        e.position = at;
        Input::Queue(e);
    }
    static void Move(glm::vec2 at) { Pointer(InputEvent::Kind::pointer_move, at); }
    static void Down(glm::vec2 at) { Pointer(InputEvent::Kind::pointer_down, at); }
    static void Up(glm::vec2 at) { Pointer(InputEvent::Kind::pointer_up, at); }

    Image Frame() {
        Step(1);
        std::optional<Image> frame = render->LastFrame();
        EXPECT_TRUE(frame.has_value());
        // When nothing was drawn, the expectation above records the failure and an empty image is
        // returned instead of reading an empty optional.
        return frame ? *frame : Image();
    }
    // The pixel under a screen point (origin bottom-left).
    static Rgba8 At(const Image& image, glm::vec2 screen) {
        // Rounding down, not towards zero, keeps -0.5 outside the image instead of on pixel 0.
        // Image rows count from the top, so in an image 400 high the point y = 0.5 is row 399.
        // Points outside give a zero colour.
        int x = static_cast<int>(std::floor(screen.x));
        int y = image.height() - 1 - static_cast<int>(std::floor(screen.y));
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return {};
        return image.At(x, y);
    }
    static bool Near(Rgba8 a, unsigned rgb, int tolerance = 8) {
        Color c = Color::FromHex(rgb);
        // A channel of 0.5 becomes lround(127.5) = 128 and with the default tolerance accepts 120
        // to 136, both ends included. Alpha is not compared.
        auto close = [&](int channel, float value) {
            return std::abs(channel - static_cast<int>(std::lround(value * 255))) <= tolerance;
        };
        return close(a.r, c.r) && close(a.g, c.g) && close(a.b, c.b);
    }

    // Null until AddRenderer has run; owned by the engine.
    RenderSystem* render = nullptr;
};
