#pragma once

#include "ui/GameInfoBar.h"

// The editor display's info bar: the lives counter plays the animation of the mode under test.
class EditorInfoBar : public GameInfoBar {
protected:
    GameType LifesReductionType() const override;
};
