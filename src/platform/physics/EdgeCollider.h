#pragma once

#include "platform/physics/Collider.h"

// A chain of line segments through its points, solid from both sides. Segments carry no
// mass, so a dynamic body needs another collider too.
class EdgeCollider final : public Collider {
public:
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& center);
    const std::vector<glm::vec2>& points() const { return points_; }
    void setPoints(std::vector<glm::vec2> points);
    bool loop() const { return loop_; }
    void setLoop(bool loop);

    void Pieces(std::vector<ColliderPiece>& out) const override;

    template <class V>
    void Fields(V& v) {
        BaseFields(v);
        v("center", center_);
        v("points", points_);
        v("loop", loop_);
    }

private:
    glm::vec3 center_{0.0f};         // object-local offset of every point, m
    std::vector<glm::vec2> points_;  // object-local, m
    bool loop_ = false;              // also join the last point to the first
};
