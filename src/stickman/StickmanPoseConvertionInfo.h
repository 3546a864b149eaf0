#pragma once

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/FieldCodec.h"

// Where a ragdoll limb sits relative to the animated limb of the same name.
struct StickmanPoseConvertionInfo {
    std::string limbName;
    glm::vec3 relativePosition{0.0f};
    glm::quat relativeRotation{1.0f, 0.0f, 0.0f, 0.0f};

    template <class V>
    void Fields(V& v) {
        v("limbName", limbName);
        v("relativePosition", relativePosition);
        v("relativeRotation", relativeRotation);
    }
};
