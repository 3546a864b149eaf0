#pragma once

#include "platform/physics/Collider.h"

// A box, axis-aligned in its object's space.
class BoxCollider final : public Collider {
public:
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& center);
    glm::vec3 size() const { return size_; }
    void setSize(const glm::vec3& size);

    void Pieces(std::vector<ColliderPiece>& out) const override;

    template <class V>
    void Fields(V& v) {
        BaseFields(v);
        v("center", center_);
        v("size", size_);
    }

private:
    glm::vec3 center_{0.0f};  // object-local, m
    glm::vec3 size_{1.0f};    // full width and height (z unused), m
};
