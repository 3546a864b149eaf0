#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/FieldCodec.h"

enum class CapsuleDirection { x_axis, y_axis };
STICKFALL_ENUM_NAMES(CapsuleDirection, "x_axis", "y_axis");

// A capsule: a box with a half circle at each end, along the object's x or y axis. A height
// of at most twice the radius leaves a circle.
class CapsuleCollider final : public Collider {
public:
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& center);
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    CapsuleDirection direction() const { return direction_; }
    void setDirection(CapsuleDirection direction);

    void Pieces(std::vector<ColliderPiece>& out) const override;

    template <class V>
    void Fields(V& v) {
        BaseFields(v);
        v("center", center_);
        v("radius", radius_);
        v("height", height_);
        v("direction", direction_);
    }

private:
    glm::vec3 center_{0.0f};  // object-local, m
    float radius_ = 0.5f;     // m
    float height_ = 2.0f;     // end to end, caps included, m
    CapsuleDirection direction_ = CapsuleDirection::y_axis;
};
