#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/FieldCodec.h"

// Where one limb sits in a pose, relative to the pose's root limb ("spine0").
struct StickmanSkeletonLimbLocation {
    // World-space offset of the limb's transform from the root limb's transform.
    glm::vec3 position{0.0f};
    // The turn from the root's up direction to the limb's.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    template <class V>
    void Fields(V& v) {
        v("position", position);
        v("rotation", rotation);
    }
};
