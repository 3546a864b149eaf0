#pragma once

#include <glm/glm.hpp>

// An axis-aligned box in the world's x-y plane. An empty box (the default) contains nothing
// and grows to the first point it is given.
struct Bounds {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool empty = true;

    void Encapsulate(glm::vec2 point) {
        if (empty) {
            min = max = point;
            empty = false;
            return;
        }
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    glm::vec2 size() const { return max - min; }
    bool Contains(glm::vec2 point) const {
        return !empty && point.x >= min.x && point.y >= min.y && point.x <= max.x &&
               point.y <= max.y;
    }
};
