#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// One scripted camera shot: after a delay, move to `target` + `offset` while zooming to
// `targetCamSize`, hold, then return to the normal follow.
struct TempFollowSettings {
    float delayBeforeFollow = 0.0f;  // s
    Ref<Transform> target;
    float targetCamSize = 0.0f;
    glm::vec3 offset{0.0f};
    float inTransitionTime = 0.0f;   // s
    float followTime = 0.0f;         // s
    float outTransitionTime = 0.0f;  // s

    template <class V>
    void Fields(V& v) {
        v("delayBeforeFollow", delayBeforeFollow);
        v("target", target);
        v("targetCamSize", targetCamSize);
        v("offset", offset);
        v("inTransitionTime", inTransitionTime);
        v("followTime", followTime);
        v("outTransitionTime", outTransitionTime);
    }
};
