#pragma once

#include "platform/animation/LimbSolver2D.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// One hand target of a gun's grip and the arm solver that reaches for it.
struct IKAnchor {
    Ref<Transform> transform;
    Ref<LimbSolver2D> ikLimb2D;

    template <class V>
    void Fields(V& v) {
        v("transform", transform);
        v("ikLimb2D", ikLimb2D);
    }
};
