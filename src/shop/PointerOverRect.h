#pragma once

#include <glm/glm.hpp>

#include "platform/ui/RectTransform.h"

// Whether a screen point lies on the element as it is laid out now; used when the pointer
// leaves an element without moving (a touch ending over it).
inline bool PointerOverRect(const RectTransform& rect, glm::vec2 screenPoint) {
    const auto corners = rect.GetScreenCorners();
    glm::vec2 lo = corners[0], hi = corners[0];
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return screenPoint.x >= lo.x && screenPoint.x <= hi.x && screenPoint.y >= lo.y &&
           screenPoint.y <= hi.y;
}
