/*
 * Gives the physics world a single circle piece, dropping the centre's z; the setters store first
 * because Rebuild works from the stored fields.
 */
#include "platform/physics/CircleCollider.h"

void CircleCollider::setCenter(const glm::vec3& center) {
    center_ = center;
    Rebuild();
}

void CircleCollider::setRadius(float radius) {
    radius_ = radius;
    Rebuild();
}

void CircleCollider::Pieces(std::vector<ColliderPiece>& out) const {
    ColliderPiece circle;
    circle.kind = ColliderPiece::Kind::circle;
    circle.center = glm::vec2(center_);
    circle.radius = radius_;
    out.push_back(std::move(circle));
}
