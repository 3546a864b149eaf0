/*
 * Tests how cameras map between screen pixels, viewport fractions and world points, how the main
 * camera is chosen, and how SDL window events become input events. The camera tests set a screen
 * size, build a tagged camera through one shared helper and compare converted points with values
 * worked out by hand. The input tests feed hand-made SDL events to a WindowInput and look at the
 * optional event that comes back, where an empty result means the event is ignored. The two halves
 * meet in one test, which passes a translated click position straight to a camera, so both must
 * agree on origin and scale.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/WindowInput.h"
#include "support/EngineTest.h"

namespace {

class CameraTest : public EngineTest {
protected:
    // The screen size is set through a static call and so is not tied to one fixture object; tests
    // here change it freely, and it is put back to 1280 x 720 before the base fixture tears down.
    void TearDown() override {
        Screen::SetSize(1280, 720);
        EngineTest::TearDown();
    }

    // Puts the camera at z = -10, so a depth of 10 in front of it lands on the world plane z = 0;
    // the round-trip test relies on that. The camera belongs to the new game object, and tests
    // that want it gone early destroy that object.
    static Camera* Make(glm::vec2 position, float halfHeight, float degrees = 0,
                        const char* tag = "MainCamera") {
        GameObject* go = GameObject::Create("Camera");
        go->setTag(tag);
        go->transform()->setPosition({position, -10});
        go->transform()->setRotation(Mathf::EulerZ(degrees));
        Camera* camera = go->AddComponent<Camera>();
        camera->setOrthographicSize(halfHeight);
        return camera;
    }
};

struct View {
    int width, height;
    glm::vec2 position;
    float halfHeight;
    float degrees;
    // Given as x, y, width, height in fractions of the screen: {0.5, 0, 0.5, 0.5} is half the
    // screen wide and half high, starting midway across.
    glm::vec4 rect;
};

TEST_F(CameraTest, ScreenToWorldToScreenRoundTripsWithinAPixel) {
    const View views[] = {
        {1280, 720, {0, 0}, 5, 0, {0, 0, 1, 1}},
        {1920, 1080, {12.5f, -3}, 7, 0, {0, 0, 1, 1}},
        {800, 600, {-250, 40}, 23.5f, 0, {0, 0, 1, 1}},
        {720, 1280, {3, 3}, 7, 0, {0, 0, 1, 1}},  // portrait
        {333, 777, {0.1f, -0.2f}, 0.75f, 0, {0, 0, 1, 1}},
        {2560, 1080, {1000, 500}, 12, 0, {0, 0, 1, 1}},  // ultra-wide, far from the origin
        {1280, 720, {4, -2}, 6, 30, {0, 0, 1, 1}},       // turned
        {1280, 720, {4, -2}, 6, 0, {0.25f, 0.1f, 0.5f, 0.8f}},
        {1024, 768, {-7, 9}, 3, -135, {0.5f, 0, 0.5f, 0.5f}},
    };
    for (const View& v : views) {
        Screen::SetSize(v.width, v.height);
        Camera* camera = Make(v.position, v.halfHeight, v.degrees);
        camera->setRect(v.rect);
        SCOPED_TRACE(::testing::Message()
                     << v.width << "x" << v.height << " at (" << v.position.x << ", "
                     << v.position.y << ") size " << v.halfHeight << " turned " << v.degrees);
        // The points span the whole screen whatever the view's rect is. With the rect {0.25, 0.1,
        // 0.5, 0.8} the corner (0, 0) lies outside the camera's part of the screen, so the
        // conversions must carry on past the viewport's edges instead of clamping.
        const glm::vec2 points[] = {{0, 0},
                                    {static_cast<float>(v.width), static_cast<float>(v.height)},
                                    {v.width / 2.0f, v.height / 2.0f},
                                    {17, static_cast<float>(v.height) - 3},
                                    {v.width * 0.9f, 1}};
        for (glm::vec2 p : points) {
            glm::vec3 world = camera->ScreenToWorldPoint({p, 10});
            glm::vec3 back = camera->WorldToScreenPoint(world);
            EXPECT_NEAR(back.x, p.x, 1.0f);
            EXPECT_NEAR(back.y, p.y, 1.0f);
            // The z of a screen point is the distance in front of the camera, not a world z, so
            // the 10 that went in must come back.
            EXPECT_NEAR(back.z, 10, 1e-3f);
            EXPECT_NEAR(world.z, 0, 1e-3f) << "10 in front of a camera at z = -10";
            glm::vec3 viewport = camera->WorldToViewportPoint(world);
            glm::vec3 again = camera->ViewportToWorldPoint(viewport);
            // One pixel expressed in world units, so the tolerance scales with the zoom: a view 24
            // units high on 1080 pixels allows 1/45 of a unit.
            EXPECT_NEAR(glm::distance(glm::vec2(again), glm::vec2(world)), 0,
                        1.0f / camera->pixelsPerUnit());
        }
        // Without this the cameras of earlier views would pile up in the scene while later ones
        // are checked.
        DestroyImmediate(camera->gameObject());
    }
}

TEST_F(CameraTest, TheViewSpansTheOrthographicSizeAndTheAspect) {
    Screen::SetSize(1600, 900);
    Camera* camera = Make({2, 1}, 4.5f);
    EXPECT_FLOAT_EQ(camera->aspect(), 16.0f / 9.0f);
    // The view is 2 x 4.5 = 9 units high over 900 pixels, which gives 100 pixels a unit; half the
    // width is 4.5 x 16/9 = 8 units, used for the corners below.
    EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 100);
    // A depth of 0 gives a point in the camera's own plane. The projection is orthographic, so x
    // and y come out the same at any depth.
    glm::vec3 centre = camera->ScreenToWorldPoint({800, 450, 0});
    EXPECT_NEAR(centre.x, 2, 1e-4f);
    EXPECT_NEAR(centre.y, 1, 1e-4f);
    glm::vec3 topRight = camera->ViewportToWorldPoint({1, 1, 0});
    EXPECT_NEAR(topRight.x, 2 + 8, 1e-4f);
    EXPECT_NEAR(topRight.y, 1 + 4.5f, 1e-4f);
    glm::vec3 bottomLeft = camera->ScreenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(bottomLeft.x, 2 - 8, 1e-4f);
    EXPECT_NEAR(bottomLeft.y, 1 - 4.5f, 1e-4f);
    // Turned a quarter counter-clockwise, the camera's right (the screen's right) is the
    // world's up.
    camera->transform()->setRotation(Mathf::EulerZ(90));
    // Pixel 900 is 100 pixels, or one unit, right of the centre at 800. After the quarter turn
    // that unit points up, so (2, 1) becomes (2, 2).
    glm::vec3 right = camera->ScreenToWorldPoint({900, 450, 0});
    EXPECT_NEAR(right.x, 2, 1e-4f);
    EXPECT_NEAR(right.y, 2, 1e-4f);
}

// With a smallest aspect the view keeps its width on narrower screens (4:3, portrait) and
// its height on wider ones, so a level shows the same span across on every screen.
TEST_F(CameraTest, AMinimumAspectKeepsTheViewAsWideOnNarrowerScreens) {
    // The half width at 16:9 is 6 x 16/9 = 10.67. On 800 x 600 keeping that width makes the half
    // height 10.67 x 600/800 = 8; on 1080 x 1920 it grows to about 18.96. The 2560 x 1080 screen
    // is wider than the minimum, so its half height stays 6.
    struct Case {
        int width, height;
        float halfWidth, halfHeight;
    } cases[] = {
        {1280, 720, 6 * 16.0f / 9.0f, 6},
        {2560, 1080, 6 * 2560.0f / 1080.0f, 6},
        {800, 600, 6 * 16.0f / 9.0f, 6 * 16.0f / 9.0f * 600 / 800},
        {1080, 1920, 6 * 16.0f / 9.0f, 6 * 16.0f / 9.0f * 1920 / 1080},
    };
    // One camera serves all the cases, so a change of screen size has to take effect on a camera
    // that already exists.
    Camera* camera = Make({0, 0}, 6);
    camera->setMinAspect(16.0f / 9.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        Screen::SetSize(c.width, c.height);
        glm::vec3 topRight = camera->ViewportToWorldPoint({1, 1, 0});
        EXPECT_NEAR(topRight.x, c.halfWidth, 1e-3f);
        EXPECT_NEAR(topRight.y, c.halfHeight, 1e-3f);
        EXPECT_FLOAT_EQ(camera->orthographicSize(), 6) << "the size asked for is kept";
    }
    camera->setMinAspect(0);
    Screen::SetSize(1080, 1920);
    EXPECT_NEAR(camera->ViewportToWorldPoint({1, 1, 0}).y, 6, 1e-3f) << "no limit: as asked";
}

// To be main, a camera needs the tag, must be enabled and must sit on an active object; losing any
// of these passes the role on or leaves null.
TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = Make({0, 0}, 5, 0, "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = Make({0, 0}, 5);
    Camera* second = Make({0, 0}, 5);
    EXPECT_EQ(Camera::main(), first);
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    second->gameObject()->SetActive(true);
    // The list is ordered by depth, lowest first, and takes in untagged cameras too. The disabled
    // first camera is left out of it.
    other->setDepth(-1);
    second->setDepth(2);
    std::vector<Camera*> order = Camera::allCameras();
    EXPECT_EQ(order, (std::vector<Camera*>{other, second}));
    // Enabled again, the first is first again: object order, not the order of enabling.
    first->setEnabled(true);
    EXPECT_EQ(Camera::main(), first);
    second->setDepth(0);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{other, first, second}));
    // Gone with its object.
    DestroyImmediate(first->gameObject());
    EXPECT_EQ(Camera::main(), second);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{other, second}));
}

TEST_F(CameraTest, WindowEventsUseTheSameScreenPointsAsTheCamera) {
    Screen::SetSize(1280, 720);
    Camera* camera = Make({0, 0}, 5);
    // Translate takes the window size in points and then the drawable size in pixels. Window y
    // grows downwards while screen y grows upwards, so the click at window (0, 0) must end up at
    // the top left of the world view.
    WindowInput input;
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 0;
    click.button.y = 0;
    // A window drawn at twice its size in pixels (a high-density display).
    std::optional<InputEvent> e = input.Translate(click, {640, 360}, {1280, 720});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, InputEvent::Kind::pointer_down);
    EXPECT_EQ(e->button, 0);
    glm::vec3 world = camera->ScreenToWorldPoint({e->position, 0});
    // A pixel here is 10/720, about 0.014 units, so 0.02 forgives an offset of one pixel but not
    // two.
    EXPECT_NEAR(world.x, -5 * 16.0f / 9.0f, 0.02f) << "left edge";
    EXPECT_NEAR(world.y, 5, 0.02f) << "the window's top is the world's top";

    click.button.button = SDL_BUTTON_RIGHT;
    // 360 is the full window height, so this click is at the bottom edge and its screen y must
    // come out near 0.
    click.button.y = 360;
    e = input.Translate(click, {640, 360}, {1280, 720});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->button, 1);
    EXPECT_LT(e->position.y, 1);

    // SDL also reports the touch itself as a finger event; accepting the mouse copy as well would
    // count one tap twice.
    click.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(input.Translate(click, {640, 360}, {1280, 720})) << "made up from a touch";

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    e = input.Translate(key, {640, 360}, {1280, 720});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->key, KeyCode::Escape);
    key.key.repeat = 1;
    EXPECT_FALSE(input.Translate(key, {640, 360}, {1280, 720})) << "auto-repeat";
}

TEST_F(CameraTest, FingersGetSmallIdsInTheOrderTheyTouch) {
    WindowInput input;
    // SDL gives finger positions as fractions of the window from 0 to 1, so 0.25 across 1280
    // pixels is 320. The lambda shares one WindowInput, which has to remember the fingers that are
    // down from call to call.
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return input.Translate(e, {1280, 720}, {1280, 720});
    };
    std::optional<InputEvent> a = finger(SDL_FINGERDOWN, 901, 0.25f, 0.5f);
    std::optional<InputEvent> b = finger(SDL_FINGERDOWN, 37, 0.75f, 0.5f);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->finger, 0);
    EXPECT_EQ(b->finger, 1);
    EXPECT_NEAR(a->position.x, 320, 1);
    EXPECT_NEAR(a->position.y, 360, 1);
    std::optional<InputEvent> up = finger(SDL_FINGERUP, 901, 0.25f, 0.5f);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->kind, InputEvent::Kind::touch_up);
    // The lift still carries the id the finger held; only after it is that id free for another.
    EXPECT_EQ(up->finger, 0);
    // The freed id goes to the next finger down; a finger never seen going down is ignored.
    std::optional<InputEvent> c = finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->finger, 0);
    EXPECT_FALSE(finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
}

TEST_F(CameraTest, ControllerButtonsAndDigitsBecomeTheGamesKeys) {
    WindowInput input;
    struct Case {
        Uint8 button;
        KeyCode key;
    };
    const Case buttons[] = {{SDL_CONTROLLER_BUTTON_A, KeyCode::PadA},
                            {SDL_CONTROLLER_BUTTON_START, KeyCode::PadStart},
                            {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::PadLeftShoulder},
                            {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::PadRightShoulder},
                            {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::PadUp},
                            {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::PadDown}};
    for (const Case& c : buttons) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = c.button;
        std::optional<InputEvent> translated = input.Translate(e, {1280, 720}, {1280, 720});
        // The button is a Uint8, which a stream would print as a character, hence the cast to int.
        ASSERT_TRUE(translated) << static_cast<int>(c.button);
        EXPECT_EQ(translated->kind, InputEvent::Kind::key_up);
        EXPECT_EQ(translated->key, c.key);
    }
    SDL_Event guide{};
    guide.type = SDL_CONTROLLERBUTTONDOWN;
    guide.cbutton.button = SDL_CONTROLLER_BUTTON_GUIDE;
    EXPECT_FALSE(input.Translate(guide, {1280, 720}, {1280, 720})) << "no use in the game";
    EXPECT_EQ(WindowInput::KeyFromSdl(SDLK_2), KeyCode::Digit2);
    // Keypad digits map to the same keys as the digit row.
    EXPECT_EQ(WindowInput::KeyFromSdl(SDLK_KP_3), KeyCode::Digit3);
}

}  // namespace
