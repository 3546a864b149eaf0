/*
 * Builds a capsule out of simpler pieces: a rectangle for the straight part and a circle over each
 * of its ends, or a single circle when no straight part remains.
 */
#include "platform/physics/CapsuleCollider.h"

void CapsuleCollider::setCenter(const glm::vec3& center) {
    center_ = center;
    Rebuild();
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    Rebuild();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    Rebuild();
}

void CapsuleCollider::setDirection(CapsuleDirection direction) {
    direction_ = direction;
    Rebuild();
}

void CapsuleCollider::Pieces(std::vector<ColliderPiece>& out) const {
    glm::vec2 c(center_);
    float r = radius_;
    // Height 2 and radius 0.5 give reach 0.5, so the caps end 1 m from the centre.
    float reach = 0.5f * height_ - r;  // centre to the centre of each cap
    ColliderPiece cap;
    cap.kind = ColliderPiece::Kind::circle;
    cap.radius = r;
    if (reach <= 0.0f) {
        cap.center = c;
        out.push_back(cap);
        return;
    }
    glm::vec2 along = direction_ == CapsuleDirection::y_axis ? glm::vec2(0, 1) : glm::vec2(1, 0);
    // Swapping the components of a unit axis gives the perpendicular one: (0, 1) becomes (1, 0).
    glm::vec2 across(along.y, along.x);
    ColliderPiece body;
    body.points = {c - reach * along - r * across, c - reach * along + r * across,
                   c + reach * along + r * across, c + reach * along - r * across};
    out.push_back(std::move(body));
    cap.center = c - reach * along;
    out.push_back(cap);
    cap.center = c + reach * along;
    out.push_back(cap);
}
