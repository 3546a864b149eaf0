#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/input/Input.h"

class CustomButton;
class GameObject;
class InGameCanvasController;
class UIText;

// The level's keyboard and game-controller controls, mirroring the on-screen buttons: Space
// (or the controller's A) holds and releases the start button and jumps in the run zone,
// the arrows and the shoulders spin the figure, up and down (W/S, the pad) aim the run jump,
// 1, 2 and 3 play the stunt slots, Escape (or Start) opens and closes the in-game menu and
// Return resumes from it. Once a key has been used the buttons show theirs.
class InGameKeys {
public:
    // Handles this frame's keys; call first in the display's Update.
    void Update(InGameCanvasController& hud);
    // The spin the held keys ask for (-1, 0 or 1), added to the rotation buttons'.
    static int RotationDirection();
    // Lets go of a start button the keyboard holds (a restart or a lost focus).
    void Release();

private:
    struct Hint {
        Ref<UIText> label;
        std::string text;  // as the level made it
        const char* key;
        const char* pad;
    };

    static bool Down(std::initializer_list<KeyCode> keys);
    static bool Up(std::initializer_list<KeyCode> keys);
    void StartKeys(InGameCanvasController& hud);
    void ShowHints(InGameCanvasController& hud);
    void AddHint(GameObject* button, const char* key, const char* pad);

    Ref<CustomButton> heldStartButton_;
    std::vector<Hint> hints_;
    InputSnapshot::Device hintsFor_ = InputSnapshot::Device::none;
};
