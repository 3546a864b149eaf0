#pragma once

#include "game/KestrinSingleton.h"

// The editor scene's way in and out.
class EditorController : public KestrinSingleton<EditorController> {
public:
    void Start() override;
    // Back to the menu, the way a level leaves: fades and slow motion stopped, the game-event
    // bus emptied, the scene changed under the cover.
    void OnBackButtonPressed();
};
