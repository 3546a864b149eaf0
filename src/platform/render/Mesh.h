#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Color.h"

// Triangles over a list of vertices, in the local space of the object that draws them.
// Meant to be edited: change the lists and the next frame draws the new shape.
struct Mesh {
    std::vector<glm::vec3> vertices;
    // Three vertex indices per triangle; either winding.
    std::vector<int> triangles;
    // One colour per vertex, or none for white.
    std::vector<Color> colors;
    // One texture coordinate per vertex (0..1, v up the image), or none.
    std::vector<glm::vec2> uv;

    template <class V>
    void Fields(V& v) {
        v("vertices", vertices);
        v("triangles", triangles);
        v("colors", colors);
        v("uv", uv);
    }

    // Why the mesh cannot be drawn as it is, or empty when it can.
    std::string Problem() const;
    void Clear();
};
