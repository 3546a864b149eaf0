#pragma once

#include <vector>

#include <glm/glm.hpp>

// One primitive of a collider's shape, in the collider object's local space before its
// scale, offset included. The physics world turns pieces into Box2D fixtures.
struct ColliderPiece {
    enum class Kind { polygon, circle, edges };
    Kind kind = Kind::polygon;
    // polygon: corners of a convex piece (3..8, any order); edges: the chain's points, m.
    std::vector<glm::vec2> points;
    glm::vec2 center{0.0f};  // circle: centre, m
    float radius = 0.0f;     // circle: radius, m
    bool loop = false;       // edges: also join the last point to the first
};
