#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/EnabledComponents.h"
#include "platform/scene/FieldCodec.h"

// Something of a level the player must see coming (the finish, the run zone): while it is on
// screen, the level camera keeps it out from under the on-screen controls. The area is a box
// of `size` world units around the object's position moved by `center`.
class CameraFocusPoint : public Component {
public:
    template <class V>
    void Fields(V& v) {
        v("center", center);
        v("size", size);
    }

    glm::vec2 center{0.0f};
    glm::vec2 size{1.0f, 1.0f};
    void OnEnable() override { EnabledComponents<CameraFocusPoint>::Add(this); }
    void OnDisable() override { EnabledComponents<CameraFocusPoint>::Remove(this); }
    ~CameraFocusPoint() override { EnabledComponents<CameraFocusPoint>::Remove(this); }
};
