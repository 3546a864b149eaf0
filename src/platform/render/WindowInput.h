#pragma once

#include <map>
#include <optional>

#include <SDL.h>
#include <glm/glm.hpp>

#include "platform/input/Input.h"

// Turns the window's SDL events into the engine's input events, in screen pixels with the
// origin at the bottom-left corner. Fingers get small ids in the order they touch (the first
// one down is 0, the primary pointer); mouse events that SDL makes up from touches are
// dropped, since Input already treats the first finger as the mouse.
class WindowInput {
public:
    // `windowSize` is SDL's window size (event coordinates), `pixelSize` the drawing size.
    std::optional<InputEvent> Translate(const SDL_Event& event, glm::ivec2 windowSize,
                                        glm::ivec2 pixelSize);
    static KeyCode KeyFromSdl(SDL_Keycode key);
    // A game controller's button in SDL's standard mapping, or none.
    static KeyCode KeyFromControllerButton(Uint8 button);

private:
    int FingerId(SDL_FingerID finger, bool allocate);

    std::map<SDL_FingerID, int> fingers_;
};
