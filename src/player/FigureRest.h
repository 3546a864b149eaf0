#pragma once

#include <vector>

#include <glm/glm.hpp>

// Tells when a launched figure has come to rest: for restSeconds of game time in a row, no
// limb got farther than restRadius from where it was when the count began. A figure lying
// still short of the finish can never win, so its attempt ends as a fatal fall's does.
//
// Distances, not speeds: a ragdoll lying on a block still trembles at a few tenths of a
// metre per second in its joints' springs without going anywhere.
class FigureRest {
public:
    static constexpr float restRadius = 0.3f;   // m, for every limb
    static constexpr float restSeconds = 2.0f;  // scaled game seconds

    // One physics step of `seconds` with the limbs at `limbs` (always the same limbs in the
    // same order). True once, on the step that completes the rest; false ever after until
    // Reset.
    bool Step(const std::vector<glm::vec2>& limbs, float seconds);
    // A new attempt starts the count from zero.
    void Reset();
    float restedFor() const { return rested_; }

private:
    std::vector<glm::vec2> anchors_;
    float rested_ = 0.0f;
    bool reported_ = false;
};
