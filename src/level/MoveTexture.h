#pragma once

#include "platform/core/Component.h"

// Scrolls the texture of the object's mesh renderer (water, conveyor belts).
class MoveTexture : public Component {
public:
    float speed = 0.1f;  // texture offset per second
    float offset = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("speed", speed);
        v("offset", offset);
    }

    void Update() override;
};
