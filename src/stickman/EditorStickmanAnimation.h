#pragma once

#include "platform/core/Component.h"

// Stands in the level editor's figure where the game's animation controller would be; the
// editor drives its figure through the game's own classes, so this one does nothing.
class EditorStickmanAnimation : public Component {
public:
    void Start() override {}
    void Update() override {}
};
