#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/scene/FieldCodec.h"

// How a CanvasScaler sizes its canvas: a fixed number of screen pixels per canvas unit, or
// canvas units that are pixels of a reference screen, stretched to the screen in use.
enum class CanvasScaleMode { constant_pixel_size, scale_with_screen_size };
STICKFALL_ENUM_NAMES(CanvasScaleMode, "constant_pixel_size", "scale_with_screen_size");

// How a screen of another shape than the reference is met, scaling with the screen size:
// - expand: the whole reference rect always fits (the smaller of the two ratios), so a layout
//   made for the reference is never cut on any screen, and the canvas grows in the screen's
//   longer direction for anchored elements to spread into;
// - shrink: the reference rect covers the screen (the larger ratio), cutting the rest;
// - match_width_or_height: between the width's and the height's ratio by matchWidthOrHeight.
enum class ScreenMatchMode { expand, shrink, match_width_or_height };
STICKFALL_ENUM_NAMES(ScreenMatchMode, "expand", "shrink", "match_width_or_height");

// Sits next to a Canvas and sets how many screen pixels one canvas unit is. Scaling with the
// screen size, the layout is made for `referenceResolution` and shrinks or grows with the
// screen. By default (expand) it matches width and height both: the reference rect fits the
// screen whole, scale = min(w / refW, h / refH), so 800 × 600 shows a 1920 × 1080 layout at
// 800 / 1920 on a canvas of 1920 × 1440 units. Matching by matchWidthOrHeight instead, it
// matches the width (0), the height (1) or, at 0.5, the geometric mean of both:
// scale = exp(lerp(log(w / refW), log(h / refH), match)). A 1280 × 720 screen shows a
// 1920 × 1080 layout at 2/3 of its size in every mode.
class CanvasScaler : public Component {
public:
    template <class V>
    void Fields(V& v) {
        v("uiScaleMode", uiScaleMode);
        v("referenceResolution", referenceResolution);
        v("screenMatchMode", screenMatchMode);
        v("matchWidthOrHeight", matchWidthOrHeight);
        v("scaleFactor", scaleFactor);
    }

    CanvasScaleMode uiScaleMode = CanvasScaleMode::scale_with_screen_size;
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::expand;
    // With match_width_or_height: 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0.5f;
    // Screen pixels per canvas unit in constant_pixel_size mode.
    float scaleFactor = 1.0f;

    // Screen pixels per canvas unit on a screen of `screenSize` pixels (always > 0).
    float ScaleFor(glm::vec2 screenSize) const;
};
