#pragma once

#include "platform/core/Component.h"
#include "platform/core/EnabledComponents.h"
#include "platform/scene/FieldCodec.h"

// On an on-screen control (a user-interface element): while it is shown, the level camera
// keeps the figure and the level's focus points out from under its rectangle.
class CameraKeepOutArea : public Component {
public:
    template <class V>
    void Fields(V&) {}
    void OnEnable() override { EnabledComponents<CameraKeepOutArea>::Add(this); }
    void OnDisable() override { EnabledComponents<CameraKeepOutArea>::Remove(this); }
    ~CameraKeepOutArea() override { EnabledComponents<CameraKeepOutArea>::Remove(this); }
};
