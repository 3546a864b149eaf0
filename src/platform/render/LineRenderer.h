#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/render/Renderer.h"

// A polyline of even width through its points, with mitred corners and a one-pixel soft edge
// so it reads smoothly at any angle.
class LineRenderer : public Renderer {
public:
    template <class V>
    void Fields(V& v) {
        Renderer::Fields(v);
        v("points", points_);
        v("width", width_);
        v("color", color_);
        v("useWorldSpace", useWorldSpace_);
        v("loop", loop_);
    }

    // In world units when useWorldSpace, otherwise in the object's local space.
    const std::vector<glm::vec3>& points() const { return points_; }
    void setPoints(std::vector<glm::vec3> points) { points_ = std::move(points); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Keeps the points that fit; new ones start at the origin.
    void setPositionCount(int count);
    void SetPosition(int index, glm::vec3 point);
    glm::vec3 GetPosition(int index) const;
    // World units across, whatever the transform's scale.
    float width() const { return width_; }
    void setWidth(float width) { width_ = width < 0 ? 0 : width; }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    bool useWorldSpace() const { return useWorldSpace_; }
    void setUseWorldSpace(bool world) { useWorldSpace_ = world; }
    // Joins the last point back to the first.
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }

    void Draw(RenderContext& context) override;

private:
    std::vector<glm::vec3> points_;
    float width_ = 0.1f;
    Color color_ = Color::White();
    bool useWorldSpace_ = true;
    bool loop_ = false;
};
