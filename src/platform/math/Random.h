#pragma once

#include <cstdint>

#include <glm/glm.hpp>

// The game's one random generator (PCG32, fixed stream). It does its own mapping from bits to
// numbers, so a seed gives the same sequence on every machine and standard library (given IEEE
// floats without fast-math or FMA contraction, which the build's strict ISO mode ensures).
// Before the first InitState it behaves as if seeded with 0. Main thread only.
class Random {
  public:
    // Everything the generator remembers; any value is a valid state.
    struct State {
        std::uint64_t bits = 0;
        friend bool operator==(const State&, const State&) = default;
    };

    // Restarts the sequence from `seed`.
    static void InitState(std::uint32_t seed);
    // Saves and restores the position in the sequence (for replays and tests that must not
    // disturb other draws).
    static State GetState();
    static void SetState(State state);

    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform between a and b, both ends included; a > b is allowed and gives [b, a].
    static float Range(float a, float b);
    // Uniform integer in [a, b): b itself never comes out. With b < a the range is mirrored to
    // (b, a] (a included, b not); with a == b the result is a.
    static int Range(int a, int b);

    // Uniform over the disc of radius 1 (edge included).
    static glm::vec2 insideUnitCircle();
    // A uniformly chosen direction: a point on the circle of radius 1.
    static glm::vec2 onUnitCircle();
    // Uniform over the ball of radius 1 (surface included).
    static glm::vec3 insideUnitSphere();

    // The next 32 raw bits, for callers that do their own mapping.
    static std::uint32_t NextBits();
};
