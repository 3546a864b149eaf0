#pragma once

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// What an armed figure aims at, and how its gun's barrel sits against the aim.
struct WeaponIKTarget {
    Ref<Transform> target;
    glm::vec3 rotationOffset{0.0f};  // Euler angles, degrees
    float followSpeed = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("target", target);
        v("rotationOffset", rotationOffset);
        v("followSpeed", followSpeed);
    }
};
