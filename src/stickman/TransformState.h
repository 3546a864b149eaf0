#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class Transform;

// A transform's local layout, taken when made and written back by Apply: position, rotation,
// then scale.
struct TransformState {
    glm::vec3 localPosition{0.0f};
    glm::vec3 localScale{1.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};

    TransformState() = default;
    explicit TransformState(const Transform& source);
    void Apply(Transform& target) const;
};
