#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "combat/IKAnchor.h"

// Where one hand target sits in a grip pose, in the anchor holder's space.
struct IKAnchorConfiguration {
    IKAnchor anchor;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};

    template <class V>
    void Fields(V& v) {
        v("anchor", anchor);
        v("localPosition", localPosition);
        v("localRotation", localRotation);
    }
};
