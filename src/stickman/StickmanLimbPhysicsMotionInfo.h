#pragma once

#include <string>

#include <glm/glm.hpp>

// How one ragdoll limb moves at an instant, to be put back later.
struct StickmanLimbPhysicsMotionInfo {
    std::string limbName;
    glm::vec3 velocity{0.0f};         // m/s
    glm::vec3 angularVelocity{0.0f};  // rad/s about z
};
