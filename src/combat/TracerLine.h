#pragma once

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/render/LineRenderer.h"

// One bullet's trail: a line from the muzzle to where the bullet stopped.
struct TracerLine {
    Ref<LineRenderer> line;
    glm::vec3 origin{0.0f};
    glm::vec3 end{0.0f};
};
