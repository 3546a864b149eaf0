#pragma once

#include <limits>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/FieldCodec.h"
#include "stickman/GrabLimbState.h"

// One hand that can hold on to things.
struct GrabLimb {
    Ref<Rigidbody> limb;       // the hand's limb
    Ref<Transform> grabPoint;  // where it grabs, e.g. the tip of the hand
    // Set while holding; the physics may break it.
    Ref<HingeJoint> connectionHJ;
    // Game time of the last grab or release; the lowest float before the first.
    float lastGrabTime = std::numeric_limits<float>::lowest();
    Ref<Transform> lastGrabObject;
    GrabLimbState state = GrabLimbState::none;

    template <class V>
    void Fields(V& v) {
        v("limb", limb);
        v("grabPoint", grabPoint);
    }
};
