/*
 * Keeps the circle's local offset and radius for the flat world, and turns them into a piece on
 * request.
 */
#pragma once

#include "platform/physics/Collider2D.h"

class CircleCollider2D final : public Collider2D {
public:
    glm::vec2 offset() const { return offset_; }
    void setOffset(const glm::vec2& offset);
    float radius() const { return radius_; }
    void setRadius(float radius);

    void Pieces(std::vector<ColliderPiece>& out) const override;

    template <class V>
    void Fields(V& v) {
        // Shared collider values are visited before the circle's own.
        BaseFields(v);
        v("offset", offset_);
        v("radius", radius_);
    }

private:
    glm::vec2 offset_{0.0f};  // object-local centre, m
    float radius_ = 0.5f;     // m
};
