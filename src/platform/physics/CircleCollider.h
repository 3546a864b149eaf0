#pragma once

#include "platform/physics/Collider.h"

// A circle (the flat world's sphere). Under a non-uniform scale the radius follows the larger
// of the x and y scales.
class CircleCollider final : public Collider {
public:
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& center);
    float radius() const { return radius_; }
    void setRadius(float radius);

    void Pieces(std::vector<ColliderPiece>& out) const override;

    template <class V>
    void Fields(V& v) {
        BaseFields(v);
        v("center", center_);
        v("radius", radius_);
    }

private:
    glm::vec3 center_{0.0f};  // object-local, m
    float radius_ = 0.5f;     // m
};

using SphereCollider = CircleCollider;
