#pragma once

#include "platform/physics/Collider.h"

// A simple polygon (convex or not) given by its corners in order. Box2D takes convex pieces
// of at most 8 corners, so any other polygon is cut into triangles.
class PolygonCollider final : public Collider {
public:
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& center);
    const std::vector<glm::vec2>& points() const { return points_; }
    void setPoints(std::vector<glm::vec2> points);

    void Pieces(std::vector<ColliderPiece>& out) const override;

    template <class V>
    void Fields(V& v) {
        BaseFields(v);
        v("center", center_);
        v("points", points_);
    }

private:
    glm::vec3 center_{0.0f};         // object-local offset of every point, m
    std::vector<glm::vec2> points_;  // object-local, m
};
