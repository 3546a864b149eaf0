/*
 * Supplies the flat world's box as one four-cornered polygon, and remakes the fixtures after a
 * changed offset or size.
 */
#include "platform/physics/BoxCollider2D.h"

void BoxCollider2D::setOffset(const glm::vec2& offset) {
    offset_ = offset;
    Rebuild();
}

void BoxCollider2D::setSize(const glm::vec2& size) {
    size_ = size;
    Rebuild();
}

void BoxCollider2D::Pieces(std::vector<ColliderPiece>& out) const {
    // With size (4, -2) the half extents are (2, 1).
    glm::vec2 h = 0.5f * glm::abs(size_);
    ColliderPiece box;
    box.points = {offset_ + glm::vec2(-h.x, -h.y), offset_ + glm::vec2(h.x, -h.y),
                  offset_ + glm::vec2(h.x, h.y), offset_ + glm::vec2(-h.x, h.y)};
    out.push_back(std::move(box));
}
