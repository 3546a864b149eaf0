/*
 * Turns the arrow to an angle set by progress, and moves it.
 */
#include "player/JumpDirectionArrow.h"

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

void JumpDirectionArrow::SetDirectionProgress(float p) {
    progress = p;
    transform()->setRotation(GetProgressArrowRotation());
}

// With the default angles, a progress of 0.5 gives 50 degrees.
glm::quat JumpDirectionArrow::GetProgressArrowRotation() const {
    return Mathf::Slerp(Mathf::EulerZ(minAngle), Mathf::EulerZ(maxAngle), progress);
}

void JumpDirectionArrow::SetArrowPosition(const glm::vec3& position) {
    transform()->setPosition(position);
}
