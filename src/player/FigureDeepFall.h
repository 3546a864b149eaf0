#pragma once

#include <vector>

#include <glm/glm.hpp>

// Tells when a launched figure has fallen out of the level: all of it more than fatalDepth
// below the height it took off from. The levels' pits lie far lower than any surface a route
// uses, and a figure lying alive down there (a fall its landing did not kill, twitching too
// much to count as at rest) can never come back, so its attempt ends as a fatal fall's does.
class FigureDeepFall {
public:
    static constexpr float fatalDepth = 15.0f;  // m below the take-off height

    // The figure before its take-off: its highest limb is the height the fall counts from.
    void Launch(const std::vector<glm::vec2>& limbs);
    // The launched figure with its limbs at `limbs`. True once, when its highest limb is below
    // the fatal depth; false ever after until the next Launch.
    bool Step(const std::vector<glm::vec2>& limbs);

private:
    float launchHeight_ = 0.0f;
    bool launched_ = false;
    bool reported_ = false;
};
