#pragma once

#include "ui/InGameCanvasController.h"

// The editor's in-game display: the levels' one without advertisements. Its coins button
// pays nothing in a world of one's own.
class InEditorCanvasController : public InGameCanvasController {
public:
    void GetRandomCoinsReward() {}

protected:
    void RequestInterstitial() override {}
};
