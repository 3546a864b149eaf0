#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CameraFollow;

// Puts a camera's parallax backdrop to work in a level: the items are generated on the first
// frame (unless the scene already holds them) and, before each drawn frame, moved by what the
// camera moved since the last one.
class ParalaxBackdrop : public Component {
public:
    Ref<CameraFollow> cameraFollow;

    template <class V>
    void Fields(V& v) {
        v("cameraFollow", cameraFollow);
    }

    void Start() override;
    void OnPreRender() override;
};
