#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

// The arrow over the standing figure that swings between two angles while the jump button
// charges; the jump leaves along it.
class JumpDirectionArrow : public Component {
public:
    float progress = 0.0f;  // 0..1 between minAngle and maxAngle
    float minAngle = 20.0f;
    float maxAngle = 80.0f;

    template <class V>
    void Fields(V& v) {
        v("progress", progress);
        v("minAngle", minAngle);
        v("maxAngle", maxAngle);
    }

    void SetDirectionProgress(float p);
    // The rotation about z between minAngle and maxAngle at `progress`.
    glm::quat GetProgressArrowRotation() const;
    void SetArrowPosition(const glm::vec3& position);
};
