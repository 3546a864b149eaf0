#pragma once

#include "player/StickmanPlayer.h"

// The figure of an editor world. Each world has its own, so the one whose world is shown
// becomes the scene's player: the controls, the display and the run zone then drive it.
class EditorStickmanPlayer : public StickmanPlayer {
public:
    void OnEnable() override { MakeCurrent(); }
    void MakeCurrent() { SetInstance(this); }

protected:
    // A world of one's own is played again and again: the crack is kept quieter.
    float BoneCrackVolume() const override { return 0.3f; }
};
