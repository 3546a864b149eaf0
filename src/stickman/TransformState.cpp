/*
 * Copies the stored local position, rotation and scale onto the target, relative to its parent.
 */
#include "stickman/TransformState.h"

#include "platform/core/Transform.h"

void TransformState::Apply(Transform& target) const {
    target.setLocalPosition(localPosition);
    target.setLocalRotation(localRotation);
    target.setLocalScale(localScale);
}
