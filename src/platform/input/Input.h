#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

// Keys of the keyboard, then the buttons of a game controller (its standard mapping: PadA is
// the bottom face button, PadB the right one).
enum class KeyCode {
    none, A, D, W, S, R, P, Space, Escape, Return, Backspace, Left, Right, Up, Down, F11,
    F3, Digit1, Digit2, Digit3,
    PadA, PadB, PadStart, PadLeftShoulder, PadRightShoulder, PadUp, PadDown, PadLeft, PadRight,
    count
};

// Whether a key code is a game controller's button.
constexpr bool IsPadKey(KeyCode key) { return key >= KeyCode::PadA && key < KeyCode::count; }

enum class TouchPhase { began, moved, stationary, ended, canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
    glm::vec2 deltaPosition{0.0f};  // since the previous frame
    TouchPhase phase = TouchPhase::began;
};

// One raw input event, as a window or a replay delivers it. Screen points are in pixels with
// the origin at the bottom-left corner.
struct InputEvent {
    enum class Kind { pointer_down, pointer_up, pointer_move, key_down, key_up, touch_down,
                      touch_move, touch_up, screen_size, text, scroll, focus_lost };
    Kind kind;
    glm::vec2 position{0.0f};
    KeyCode key = KeyCode::none;
    int button = 0;    // mouse button for pointer events
    int finger = 0;    // touch id for touch events
    int width = 0, height = 0;
    std::string text{};      // UTF-8 characters typed, for text events
    glm::vec2 scroll{0.0f};  // wheel steps (y > 0: away from the user), for scroll events
};

struct InputSnapshot {
    bool held[3] = {}, down[3] = {}, up[3] = {};
    bool keyHeld[static_cast<int>(KeyCode::count)] = {};
    bool keyDown[static_cast<int>(KeyCode::count)] = {};
    bool keyUp[static_cast<int>(KeyCode::count)] = {};
    glm::vec2 pointer{0.0f};
    glm::vec2 pointerDelta{0.0f};
    glm::vec2 scrollDelta{0.0f};
    std::vector<Touch> touches;
    std::string inputString;
    std::vector<InputEvent> queued;
    bool focusLost = false;
    enum class Device { none, keyboard, pad } lastKeyDevice = Device::none;
};

// The per-frame input snapshot. The primary pointer is the left mouse button or the first
// finger: a touch also reads as mouse button 0 and a left click as touch 0, so game code
// may ask either way.
class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec3 mousePosition() { return {s_.pointer, 0.0f}; }
    // The mouse wheel's steps this frame.
    static glm::vec2 mouseScrollDelta() { return s_.scrollDelta; }
    static int touchCount() { return static_cast<int>(s_.touches.size()); }
    static Touch GetTouch(int index) { return s_.touches.at(index); }
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    // The window stopped being the one the player types into, this frame.
    static bool focusLost() { return s_.focusLost; }
    // What the last key press came from: the keyboard, a game controller, or nothing yet.
    static InputSnapshot::Device lastKeyDevice() { return s_.lastKeyDevice; }
    // The characters typed this frame (UTF-8), for text fields.
    static const std::string& inputString() { return s_.inputString; }
    // "Mouse X": horizontal pointer movement this frame, in the common engine's units (about
    // a tenth of the pixels moved).
    static float GetAxis(std::string_view axis);

    // Window and replay side: events are queued during a frame and become the snapshot at
    // the start of the next one.
    static void Queue(const InputEvent& event) { s_.queued.push_back(event); }
    static void BeginFrame();
    static void Reset();

    static KeyCode KeyFromName(std::string_view name);
    static std::string_view KeyName(KeyCode key);

private:
    static inline InputSnapshot s_{};
};

// Screen size in pixels; the window or the headless surface sets it.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
};
