#pragma once

#include "stickman/TransformInfo.h"

// The same snapshot as TransformInfo, written back in the other order: position, rotation,
// then scale.
struct TransformState : TransformInfo {
    using TransformInfo::TransformInfo;
    void Apply(Transform& target) const;
};
