#pragma once

#include "platform/ui/UIPlacement.h"

class RenderContext;

// What a graphic is drawn with: the drawing context (in target pixels, origin bottom-left),
// the element's placement mapped to those pixels, and the alpha of the canvas groups above.
struct UIDrawContext {
    RenderContext& render;
    UIPlacement placement;
    float groupAlpha = 1.0f;
};
