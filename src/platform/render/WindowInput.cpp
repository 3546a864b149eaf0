/*
 * Turns one SDL event into at most one engine input event. Translate switches on the event type,
 * runs key and button codes through lookup switches and positions through one scaling helper, and
 * gives nullopt for whatever has no engine counterpart. The finger map is the only state kept
 * between calls: a finger's down event enters it, its moves look it up and its up event removes
 * it. Touch events must therefore be passed in the order SDL delivers them, with none left out.
 */
#include "platform/render/WindowInput.h"

#include <algorithm>

namespace {

// The numbering differs from SDL's, which puts the middle button before the right one. Other
// buttons, such as the side buttons, give -1, which Translate takes as a reason to drop the event.
int ButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// The centre of the pixel under an SDL window point, y flipped.
glm::vec2 ScreenPoint(float x, float y, glm::ivec2 windowSize, glm::ivec2 pixelSize) {
    // Window size and drawing size differ on high-density displays, hence a factor for each axis.
    // The lower bound of 1 keeps a window of zero size from dividing by zero.
    float sx = static_cast<float>(pixelSize.x) / static_cast<float>(std::max(windowSize.x, 1));
    float sy = static_cast<float>(pixelSize.y) / static_cast<float>(std::max(windowSize.y, 1));
    // Flooring picks the pixel before the flip, and the half then moves to its centre. With an
    // 800x600 window drawn at 1600x1200, the point (10, 10) scales to pixel (20, 20) and comes out
    // as (20.5, 1179.5).
    float px = std::floor(x * sx), py = std::floor(y * sy);
    return {px + 0.5f, static_cast<float>(pixelSize.y) - py - 0.5f};
}

}  // namespace

// Keycodes follow the keyboard layout, not the physical key position, so W is wherever the layout
// puts that letter. Both Enter keys share one code, as do the top-row and keypad digits 1 to 3, so
// the engine cannot tell them apart.
KeyCode WindowInput::KeyFromSdl(SDL_Keycode key) {
    switch (key) {
        case SDLK_a:
            return KeyCode::A;
        case SDLK_d:
            return KeyCode::D;
        case SDLK_w:
            return KeyCode::W;
        case SDLK_s:
            return KeyCode::S;
        case SDLK_r:
            return KeyCode::R;
        case SDLK_p:
            return KeyCode::P;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_F11:
            return KeyCode::F11;
        case SDLK_F3:
            return KeyCode::F3;
        case SDLK_1:
        case SDLK_KP_1:
            return KeyCode::Digit1;
        case SDLK_2:
        case SDLK_KP_2:
            return KeyCode::Digit2;
        case SDLK_3:
        case SDLK_KP_3:
            return KeyCode::Digit3;
        default:
            return KeyCode::none;
    }
}

// Pad buttons become key codes of their own, which lets Translate report them with the same
// key_down and key_up events as the keyboard.
KeyCode WindowInput::KeyFromControllerButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::PadA;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::PadB;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::PadStart;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return KeyCode::PadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return KeyCode::PadRightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::PadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::PadRight;
        default:
            return KeyCode::none;
    }
}

// Looks up the small id of an SDL finger. With `allocate` false an unknown finger gives -1 and the
// map stays unchanged.
int WindowInput::FingerId(SDL_FingerID finger, bool allocate) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // Takes the lowest id that no touching finger holds. If fingers 0 and 1 are down and 0 lifts,
    // the next finger gets 0 while the other keeps 1, so ids stay stable during a touch but are
    // reused after it.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [id](const auto& entry) { return entry.second == id; }))
        ++id;
    fingers_[finger] = id;
    return id;
}

std::optional<InputEvent> WindowInput::Translate(const SDL_Event& event, glm::ivec2 windowSize,
                                                 glm::ivec2 pixelSize) {
    using Kind = InputEvent::Kind;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The same tap also arrives as a finger event, so letting this one through would
            // report it twice.
            if (event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            int button = ButtonFromSdl(event.button.button);
            if (button < 0) return std::nullopt;
            // Value-initialised, so the fields that this kind of event does not set keep their
            // defaults.
            InputEvent e{};
            e.kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::pointer_down : Kind::pointer_up;
            e.button = button;
            e.position = ScreenPoint(static_cast<float>(event.button.x),
                                     static_cast<float>(event.button.y), windowSize, pixelSize);
            return e;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            InputEvent e{};
            e.kind = Kind::pointer_move;
            e.position = ScreenPoint(static_cast<float>(event.motion.x),
                                     static_cast<float>(event.motion.y), windowSize, pixelSize);
            return e;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            InputEvent e{};
            e.kind = Kind::scroll;
            // SDL reports reversed values when the system uses flipped scrolling. Negating them
            // gives both modes the same meaning: a flipped y of 1 becomes -1.
            float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            e.scroll = {flip * static_cast<float>(event.wheel.x),
                        flip * static_cast<float>(event.wheel.y)};
            return e;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a down event may create an id. A move or up from a finger whose down was never
            // seen gets -1 and is dropped below.
            int id = FingerId(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (id < 0) return std::nullopt;
            Kind kind = event.type == SDL_FINGERDOWN ? Kind::touch_down
                        : event.type == SDL_FINGERUP ? Kind::touch_up
                                                     : Kind::touch_move;
            // The id was read above, so the touch_up event still carries it, while erasing the
            // entry frees the number for the next finger.
            if (event.type == SDL_FINGERUP) fingers_.erase(event.tfinger.fingerId);
            InputEvent e{};
            e.kind = kind;
            e.finger = id;
            // Finger positions are fractions of the window.
            e.position = ScreenPoint(event.tfinger.x * static_cast<float>(windowSize.x),
                                     event.tfinger.y * static_cast<float>(windowSize.y), windowSize,
                                     pixelSize);
            return e;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key makes SDL send repeated down events. Dropping them leaves one key_down
            // for each press.
            if (event.key.repeat) return std::nullopt;
            KeyCode key = KeyFromSdl(event.key.keysym.sym);
            if (key == KeyCode::none) return std::nullopt;
            InputEvent e{};
            e.kind = event.type == SDL_KEYDOWN ? Kind::key_down : Kind::key_up;
            e.key = key;
            return e;
        }
        // The event does not carry over which controller sent it, so the buttons of all
        // controllers act as one pad.
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            KeyCode key = KeyFromControllerButton(event.cbutton.button);
            if (key == KeyCode::none) return std::nullopt;
            InputEvent e{};
            e.kind = event.type == SDL_CONTROLLERBUTTONDOWN ? Kind::key_down : Kind::key_up;
            e.key = key;
            return e;
        }
        // Typed text is UTF-8 and already reflects layout and modifiers. It comes in addition to
        // the key events, so typing a letter can produce both a key_down and a text event.
        case SDL_TEXTINPUT: {
            InputEvent e{};
            e.kind = Kind::text;
            e.text = event.text.text;
            return e;
        }
        default:
            return std::nullopt;
    }
}
