/*
 * Turns the raw events queued during a frame into the snapshot that the query functions read.
 * BeginFrame first clears what lasts a single frame (presses, releases, deltas, typed text), then
 * applies the queue in order, while held buttons, held keys and live touches carry over. All state
 * sits in the static s_, so BeginFrame has to run once per frame before game code asks anything.
 * The left button and finger 0 drive each other's state, which is why most pointer cases update
 * both.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace {

// Indexed by KeyCode, so the order must match the enum exactly; KeyFromName and KeyName both rely
// on it. The digit keys are plain "1" to "3" here, not the enumerator names.
constexpr std::string_view kKeyNames[] = {"none", "A", "D", "W", "S", "R", "P", "Space",
                                          "Escape", "Return", "Backspace", "Left", "Right",
                                          "Up", "Down", "F11", "F3", "1", "2", "3", "PadA", "PadB",
                                          "PadStart", "PadLeftShoulder", "PadRightShoulder",
                                          "PadUp", "PadDown", "PadLeft", "PadRight"};
// Catches a key added on one side only; two names in swapped order would still compile.
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(KeyCode::count));

// Does no range check: the key arrays have KeyCode::count entries, so the key must be below count.
int KeyIndex(KeyCode key) { return static_cast<int>(key); }
bool ValidButton(int button) { return button >= 0 && button < 3; }

}  // namespace

// An out-of-range button reads as not pressed, because the check short-circuits before the array
// is indexed.
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && s_.down[button]; }
bool Input::GetMouseButton(int button) { return ValidButton(button) && s_.held[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && s_.up[button]; }
bool Input::GetKeyDown(KeyCode key) { return s_.keyDown[KeyIndex(key)]; }
bool Input::GetKey(KeyCode key) { return s_.keyHeld[KeyIndex(key)]; }
bool Input::GetKeyUp(KeyCode key) { return s_.keyUp[KeyIndex(key)]; }

// Controller buttons count as keys here. A touch counts only through finger 0, which presses
// button 0.
bool Input::anyKeyDown() {
    for (bool d : s_.keyDown)
        if (d) return true;
    for (bool d : s_.down)
        if (d) return true;
    return false;
}

float Input::GetAxis(std::string_view axis) {
    // Scales pixels by a tenth: a pointer that moved 50 pixels right this frame gives 5.0.
    if (axis == "Mouse X") return s_.pointerDelta.x * 0.1f;
    if (axis == "Mouse Y") return s_.pointerDelta.y * 0.1f;
    return 0.0f;
}

void Input::BeginFrame() {
    std::fill(std::begin(s_.down), std::end(s_.down), false);
    std::fill(std::begin(s_.up), std::end(s_.up), false);
    std::fill(std::begin(s_.keyDown), std::end(s_.keyDown), false);
    std::fill(std::begin(s_.keyUp), std::end(s_.keyUp), false);
    s_.pointerDelta = {0, 0};
    s_.inputString.clear();
    s_.scrollDelta = {0, 0};
    s_.focusLost = false;
    // An ended touch stays readable for the whole frame in which it ended and is dropped only
    // here, at the start of the next one.
    std::erase_if(s_.touches, [](const Touch& t) {
        return t.phase == TouchPhase::ended || t.phase == TouchPhase::canceled;
    });
    // Surviving touches count as stationary until a move event below says otherwise.
    for (Touch& t : s_.touches) {
        t.phase = TouchPhase::stationary;
        t.deltaPosition = {0, 0};
    }
    auto touch = [](int finger) -> Touch* {
        for (Touch& t : s_.touches)
            if (t.fingerId == finger) return &t;
        return nullptr;
    };
    auto pressPrimary = [](glm::vec2 p) {
        // The delta must be taken before the pointer is overwritten. A press away from the last
        // known point therefore counts as movement.
        s_.pointerDelta += p - s_.pointer;
        s_.pointer = p;
        s_.held[0] = true;
        s_.down[0] = true;
    };
    auto releasePrimary = [](glm::vec2 p) {
        s_.pointerDelta += p - s_.pointer;
        s_.pointer = p;
        s_.held[0] = false;
        s_.up[0] = true;
    };
    auto beginTouch = [&](int finger, glm::vec2 p) {
        // A finger that is already listed is restarted in place, so each finger id has one entry
        // at most.
        if (Touch* t = touch(finger)) {
            t->position = p;
            t->phase = TouchPhase::began;
            return;
        }
        s_.touches.push_back({finger, p, {0, 0}, TouchPhase::began});
    };
    auto moveTouch = [&](int finger, glm::vec2 p) {
        if (Touch* t = touch(finger)) {
            // Several moves in one frame add up: 100 to 104 to 110 gives a delta of 10.
            t->deltaPosition += p - t->position;
            t->position = p;
            // A touch that moves in its first frame still reports began, so game code does not
            // miss the start.
            if (t->phase != TouchPhase::began) t->phase = TouchPhase::moved;
        }
    };
    auto endTouch = [&](int finger, glm::vec2 p) {
        if (Touch* t = touch(finger)) {
            t->deltaPosition += p - t->position;
            t->position = p;
            // A tap that starts and finishes within one frame shows only as ended, while button 0
            // reports both down and up.
            t->phase = TouchPhase::ended;
        }
    };
    std::vector<InputEvent> events;
    events.swap(s_.queued);
    for (const InputEvent& e : events) {
        using Kind = InputEvent::Kind;
        switch (e.kind) {
            case Kind::pointer_down:
                if (!ValidButton(e.button)) break;
                if (e.button == 0) {
                    pressPrimary(e.position);
                    beginTouch(0, e.position);
                } else {
                    s_.held[e.button] = true;
                    s_.down[e.button] = true;
                }
                break;
            case Kind::pointer_up:
                if (!ValidButton(e.button)) break;
                if (e.button == 0) {
                    releasePrimary(e.position);
                    endTouch(0, e.position);
                } else {
                    s_.held[e.button] = false;
                    s_.up[e.button] = true;
                }
                break;
            case Kind::pointer_move:
                s_.pointerDelta += e.position - s_.pointer;
                s_.pointer = e.position;
                // With the button up this is hovering, which moves the pointer but no touch.
                if (s_.held[0]) moveTouch(0, e.position);
                break;
            case Kind::touch_down:
                beginTouch(e.finger, e.position);
                if (e.finger == 0) pressPrimary(e.position);
                break;
            case Kind::touch_move:
                moveTouch(e.finger, e.position);
                if (e.finger == 0) {
                    s_.pointerDelta += e.position - s_.pointer;
                    s_.pointer = e.position;
                }
                break;
            case Kind::touch_up:
                endTouch(e.finger, e.position);
                if (e.finger == 0) releasePrimary(e.position);
                break;
            case Kind::key_down:
                // Repeated down events for a held key do not count as new presses.
                if (!s_.keyHeld[KeyIndex(e.key)]) s_.keyDown[KeyIndex(e.key)] = true;
                s_.keyHeld[KeyIndex(e.key)] = true;
                s_.lastKeyDevice =
                    IsPadKey(e.key) ? InputSnapshot::Device::pad : InputSnapshot::Device::keyboard;
                break;
            case Kind::key_up:
                s_.keyHeld[KeyIndex(e.key)] = false;
                s_.keyUp[KeyIndex(e.key)] = true;
                break;
            case Kind::screen_size:
                // Takes effect at once and lives outside the snapshot, so Reset leaves the screen
                // size alone.
                Screen::SetSize(e.width, e.height);
                break;
            case Kind::text:
                s_.inputString += e.text;
                break;
            case Kind::scroll:
                s_.scrollDelta += e.scroll;
                break;
            case Kind::focus_lost:
                // Keys held when the window lost focus never see their release.
                for (int k = 0; k < static_cast<int>(KeyCode::count); ++k)
                    if (s_.keyHeld[k]) {
                        s_.keyHeld[k] = false;
                        s_.keyUp[k] = true;
                    }
                s_.focusLost = true;
                break;
        }
    }
}

// Also discards events still waiting in the queue.
void Input::Reset() { s_ = InputSnapshot{}; }

// Matches exactly, including case. An unknown name and "none" itself give the same result, so
// callers cannot tell them apart.
KeyCode Input::KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kKeyNames); ++i)
        if (kKeyNames[i] == name) return static_cast<KeyCode>(i);
    return KeyCode::none;
}

std::string_view Input::KeyName(KeyCode key) { return kKeyNames[KeyIndex(key)]; }
