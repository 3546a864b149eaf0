#pragma once

#include <string>

#include "platform/scene/FieldCodec.h"

// A bridge animation played instead of a cross-fade from one stunt to another.
struct CustomStuntAnimationTransition {
    std::string startStunt;
    std::string endStunt;
    std::string transitionAnimation;
    // Seconds the bridge takes; -1 keeps the transition speed as it is.
    float transitionTime = -1.0f;

    template <class V>
    void Fields(V& v) {
        v("startStunt", startStunt);
        v("endStunt", endStunt);
        v("transitionAnimation", transitionAnimation);
        v("transitionTime", transitionTime);
    }
};
