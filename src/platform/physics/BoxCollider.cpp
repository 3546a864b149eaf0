/*
 * Describes the box to the physics world as one four-cornered polygon; a setter stores its value
 * before Rebuild.
 */
#include "platform/physics/BoxCollider.h"

void BoxCollider::setCenter(const glm::vec3& center) {
    center_ = center;
    Rebuild();
}

void BoxCollider::setSize(const glm::vec3& size) {
    size_ = size;
    Rebuild();
}

void BoxCollider::Pieces(std::vector<ColliderPiece>& out) const {
    glm::vec2 c(center_);
    // A size of -2 gives half extent 1, like 2.
    glm::vec2 h = 0.5f * glm::abs(glm::vec2(size_));
    ColliderPiece box;
    box.points = {c + glm::vec2(-h.x, -h.y), c + glm::vec2(h.x, -h.y), c + glm::vec2(h.x, h.y),
                  c + glm::vec2(-h.x, h.y)};
    out.push_back(std::move(box));
}
