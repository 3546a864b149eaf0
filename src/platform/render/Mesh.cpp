/*
 * Checks and empties a mesh. Problem reports the first thing that would make drawing read out of
 * bounds or pair the lists wrongly; an entirely empty mesh passes, so code that draws must cope
 * with having no triangles.
 */
#include "platform/render/Mesh.h"

std::string Mesh::Problem() const {
    if (triangles.size() % 3 != 0)
        return std::to_string(triangles.size()) + " triangle indices is not a multiple of 3";
    for (std::size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] < 0 || triangles[i] >= static_cast<int>(vertices.size()))
            return "triangle index " + std::to_string(i) + " is " + std::to_string(triangles[i]) +
                   " but there are " + std::to_string(vertices.size()) + " vertices";
    // An empty list means the attribute is unused, so it is exempt from the length check.
    if (!colors.empty() && colors.size() != vertices.size())
        return std::to_string(colors.size()) + " colours for " + std::to_string(vertices.size()) +
               " vertices";
    if (!uv.empty() && uv.size() != vertices.size())
        return std::to_string(uv.size()) + " texture coordinates for " +
               std::to_string(vertices.size()) + " vertices";
    return {};
}

void Mesh::Clear() {
    vertices.clear();
    triangles.clear();
    colors.clear();
    uv.clear();
}
