#pragma once

#include <glm/vec2.hpp>

// A jump request from the controls: where to and how hard (0..1 from the buttons).
struct JumpEventParams {
    glm::vec2 jumpDirection{1.0f, 0.0f};
    float jumpForce = 0.0f;
};
