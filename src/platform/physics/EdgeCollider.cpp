/*
 * Turns the stored points into one chain piece, shifted by the centre; each setter remakes the
 * fixtures.
 */
#include "platform/physics/EdgeCollider.h"

void EdgeCollider::setCenter(const glm::vec3& center) {
    center_ = center;
    Rebuild();
}

void EdgeCollider::setPoints(std::vector<glm::vec2> points) {
    points_ = std::move(points);
    Rebuild();
}

void EdgeCollider::setLoop(bool loop) {
    loop_ = loop;
    Rebuild();
}

void EdgeCollider::Pieces(std::vector<ColliderPiece>& out) const {
    // Without points no piece is added at all.
    if (points_.empty()) return;
    ColliderPiece chain;
    chain.kind = ColliderPiece::Kind::edges;
    chain.loop = loop_;
    // Point (1, 0) with centre (2, 3) becomes (3, 3).
    for (const glm::vec2& p : points_) chain.points.push_back(p + glm::vec2(center_));
    out.push_back(std::move(chain));
}
