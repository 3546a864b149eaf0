/*
 * Holds an axis-aligned box for the flat world, whose setters also refresh the fixtures.
 */
#pragma once

#include "platform/physics/Collider2D.h"

class BoxCollider2D final : public Collider2D {
public:
    glm::vec2 offset() const { return offset_; }
    void setOffset(const glm::vec2& offset);
    glm::vec2 size() const { return size_; }
    void setSize(const glm::vec2& size);

    void Pieces(std::vector<ColliderPiece>& out) const override;

    template <class V>
    void Fields(V& v) {
        // The trigger flag and material are visited before the box's own values; no Rebuild
        // happens here.
        BaseFields(v);
        v("offset", offset_);
        v("size", size_);
    }

private:
    glm::vec2 offset_{0.0f};  // object-local centre, m
    glm::vec2 size_{1.0f};    // full width and height, m
};
