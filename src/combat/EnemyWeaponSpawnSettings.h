#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "combat/WeaponJointConnection.h"

// How a gun sits in the hands, recorded on its template: its place in the anchor holder's
// space, the turn from its barrel to the holder's right, and the hinges to the hands.
struct EnemyWeaponSpawnSettings {
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<WeaponJointConnection> jointConnections;

    template <class V>
    void Fields(V& v) {
        v("localPosition", localPosition);
        v("localRotation", localRotation);
        v("jointConnections", jointConnections);
    }
};
