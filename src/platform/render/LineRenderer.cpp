/*
 * Turns a list of points into a ribbon of triangles and hands it to the RenderContext. Draw
 * flattens the points to world x and y, drops repeats, then sets four vertices across the line at
 * every remaining point: faded edge, solid core, solid core, faded edge. Neighbouring points are
 * joined by three bands, so the edges fade out without a texture.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/render/RenderContext.h"

namespace {

glm::vec2 Normal(glm::vec2 direction) {
    return {-direction.y, direction.x};
}

}  // namespace

void LineRenderer::setPositionCount(int count) {
    points_.resize(std::max(count, 0));
}

void LineRenderer::SetPosition(int index, glm::vec3 point) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer: no point " + std::to_string(index) + " among " +
                     std::to_string(positionCount()));
        return;
    }
    points_[index] = point;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return glm::vec3(0.0f);
    return points_[index];
}

void LineRenderer::Draw(RenderContext& context) {
    if (width_ <= 0 || color_.a <= 0) return;
    std::vector<glm::vec2> points;
    glm::mat4 toWorld = useWorldSpace_ ? glm::mat4(1.0f) : transform()->localToWorldMatrix();
    for (const glm::vec3& p : points_) {
        glm::vec4 world = toWorld * glm::vec4(p, 1.0f);
        glm::vec2 q{world.x, world.y};
        // Repeated points would give a zero-length direction, and normalising that yields NaN.
        if (points.empty() || glm::distance(points.back(), q) > 1e-6f) points.push_back(q);
    }
    bool closed = loop_ && points.size() > 2;
    // A loop whose last point repeats the first would bring back that zero length at the seam.
    if (closed && glm::distance(points.front(), points.back()) <= 1e-6f) points.pop_back();
    int n = static_cast<int>(points.size());
    if (n < 2) return;

    // The solid core stops half a pixel inside each edge and fades to nothing half a pixel
    // outside it; a line thinner than a pixel fades as a whole instead of vanishing.
    float pixel = 1.0f / context.pixelsPerUnit();
    float half = width_ * 0.5f;
    Color solid = color_;
    // At 100 pixels a unit, a width of 0.1 gives core 0.045 and outer 0.055. A width of 0.004
    // gives a negative core, so alpha is scaled by 0.4 and the line fades from core 0 to outer
    // 0.01.
    float core = half - 0.5f * pixel;
    if (core < 0) {
        solid.a *= std::clamp(width_ / pixel, 0.0f, 1.0f);
        core = 0;
    }
    float outer = core + pixel;
    Color faded = solid.WithAlpha(0);

    std::vector<RenderVertex> vertices;
    vertices.reserve(static_cast<std::size_t>(n) * 4);
    for (int i = 0; i < n; ++i) {
        bool hasPrevious = closed || i > 0;
        bool hasNext = closed || i < n - 1;
        glm::vec2 p = points[i];
        glm::vec2 before = hasPrevious ? glm::normalize(p - points[(i - 1 + n) % n]) : glm::vec2(0);
        glm::vec2 after = hasNext ? glm::normalize(points[(i + 1) % n] - p) : glm::vec2(0);
        glm::vec2 offset;
        if (!hasPrevious) {
            offset = Normal(after);
        } else if (!hasNext) {
            offset = Normal(before);
        } else {
            glm::vec2 sum = Normal(before) + Normal(after);
            // Where the line doubles back the two normals cancel, and their sum is too short to
            // normalise.
            glm::vec2 miter = glm::length(sum) > 1e-4f ? glm::normalize(sum) : Normal(before);
            // A mitre at most four half-widths long keeps sharp turns from spiking.
            offset = miter / std::max(glm::dot(miter, Normal(before)), 0.25f);
        }
        vertices.push_back({p + offset * outer, faded});
        vertices.push_back({p + offset * core, solid});
        vertices.push_back({p - offset * core, solid});
        vertices.push_back({p - offset * outer, faded});
    }
    std::vector<int> indices;
    int segments = closed ? n : n - 1;
    for (int s = 0; s < segments; ++s) {
        // For s = 0 and k = 0 this joins 0, 1, 5 and 0, 5, 4; in a loop the last segment's b wraps
        // to 0.
        int a = s * 4, b = ((s + 1) % n) * 4;
        for (int k = 0; k < 3; ++k)
            for (int index : {a + k, a + k + 1, b + k + 1, a + k, b + k + 1, b + k})
                indices.push_back(index);
    }
    context.DrawTriangles(nullptr, vertices, indices);
}
