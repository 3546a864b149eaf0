#pragma once

#include "platform/core/Component.h"

// A turntable for showing things off: dragging with the secondary mouse button held turns
// the object about its own vertical axis.
class BasicRotation : public Component {
public:
    float speed = 5.0f;  // degrees per unit of "Mouse X"

    template <class V>
    void Fields(V& v) {
        v("speed", speed);
    }

    void Update() override;
};
