#include "stickman/TransformState.h"

#include "platform/core/Transform.h"

TransformState::TransformState(const Transform& source)
    : localPosition(source.localPosition()),
      localScale(source.localScale()),
      localRotation(source.localRotation()) {}

void TransformState::Apply(Transform& target) const {
    target.setLocalPosition(localPosition);
    target.setLocalRotation(localRotation);
    target.setLocalScale(localScale);
}
