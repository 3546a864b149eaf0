#pragma once

#include "ui/GameResultCanvas.h"

// The editor's result screen: a test play's win shows no reward and no next level; the screen
// can be put away again for the next test play.
class EditorResultCanvas : public GameResultCanvas {
public:
    void Hide();
    // A world has no next level to go to.
    void HideNextLevelButtons();
};
