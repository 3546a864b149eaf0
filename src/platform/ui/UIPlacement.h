#pragma once

#include <array>

#include <glm/glm.hpp>

#include "platform/ui/Rect.h"

// Where a user-interface element is on screen: its rect in its own space (canvas units, the
// origin at its pivot) and the matrix from that space to screen pixels (origin bottom-left),
// which holds the canvas scale and every rotation and scale above it.
struct UIPlacement {
    glm::mat4 toScreen{1.0f};
    Rect rect;

    glm::vec2 ToScreen(glm::vec2 local) const;
    glm::vec2 ToLocal(glm::vec2 screen) const;
    // Lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec2, 4> ScreenCorners() const;
    // The screen box around the corners.
    Rect ScreenBounds() const;
    // Screen pixels per canvas unit of this element (the square root of the area scale).
    float pixelsPerUnit() const;
    // Whether the element is neither turned nor mirrored on screen.
    bool upright() const;
};
