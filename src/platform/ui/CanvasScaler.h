#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/scene/FieldCodec.h"

// How a CanvasScaler sizes its canvas: a fixed number of screen pixels per canvas unit, or
// canvas units that are pixels of a reference screen, stretched to the screen in use.
enum class CanvasScaleMode { constant_pixel_size, scale_with_screen_size };
STICKFALL_ENUM_NAMES(CanvasScaleMode, "constant_pixel_size", "scale_with_screen_size");

// Sits next to a Canvas and sets how many screen pixels one canvas unit is. Scaling with the
// screen size, the layout is made for `referenceResolution` and shrinks or grows with the
// screen, matching its width (0), its height (1) or, at 0.5, the geometric mean of both:
// scale = exp(lerp(log(w / refW), log(h / refH), match)). A 1280 × 720 screen shows a
// 1920 × 1080 layout at 2/3 of its size.
class CanvasScaler : public Component {
public:
    template <class V>
    void Fields(V& v) {
        v("uiScaleMode", uiScaleMode);
        v("referenceResolution", referenceResolution);
        v("matchWidthOrHeight", matchWidthOrHeight);
        v("scaleFactor", scaleFactor);
    }

    CanvasScaleMode uiScaleMode = CanvasScaleMode::scale_with_screen_size;
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0.5f;
    // Screen pixels per canvas unit in constant_pixel_size mode.
    float scaleFactor = 1.0f;

    // Screen pixels per canvas unit on a screen of `screenSize` pixels (always > 0).
    float ScaleFor(glm::vec2 screenSize) const;
};
