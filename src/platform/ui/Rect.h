#pragma once

#include <algorithm>

#include <glm/glm.hpp>

// An axis-aligned rectangle from its lower-left corner `min` to its upper-right corner `max`.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    // Edges included, so a point on the border of two touching rects is in both.
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    // The overlap; empty (size zero) when there is none.
    Rect Intersect(const Rect& other) const {
        Rect r{glm::max(min, other.min), glm::min(max, other.max)};
        r.max = glm::max(r.max, r.min);
        return r;
    }
    // The point at fractions `f` of the size from the lower-left corner.
    glm::vec2 PointAt(glm::vec2 f) const { return min + size() * f; }

    friend bool operator==(const Rect&, const Rect&) = default;
};
