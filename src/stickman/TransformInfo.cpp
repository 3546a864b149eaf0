/*
 * Copies a transform's local position, scale and rotation and writes them back on request; where
 * the target lands still depends on its parent.
 */
#include "stickman/TransformInfo.h"

#include "platform/core/Transform.h"

TransformInfo::TransformInfo(const Transform& source)
    : localPosition(source.localPosition()),
      localScale(source.localScale()),
      localRotation(source.localRotation()) {}

void TransformInfo::Apply(Transform& target) const {
    target.setLocalPosition(localPosition);
    target.setLocalScale(localScale);
    target.setLocalRotation(localRotation);
}
