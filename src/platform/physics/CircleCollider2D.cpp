/*
 * Gives the flat world a single circle piece at the offset; the setters store first because
 * Rebuild works from the stored fields.
 */
#include "platform/physics/CircleCollider2D.h"

void CircleCollider2D::setOffset(const glm::vec2& offset) {
    offset_ = offset;
    Rebuild();
}

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    Rebuild();
}

void CircleCollider2D::Pieces(std::vector<ColliderPiece>& out) const {
    ColliderPiece circle;
    circle.kind = ColliderPiece::Kind::circle;
    circle.center = offset_;
    circle.radius = radius_;
    out.push_back(std::move(circle));
}
