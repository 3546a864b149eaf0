#include "platform/math/Random.h"

#include <algorithm>
#include <cmath>

// PCG32 (O'Neill): a 64-bit linear congruential step with a permuted 32-bit output. One fixed
// increment, so the whole state is one 64-bit number and every number is a valid state.
static constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
static constexpr std::uint64_t kIncrement = 1442695040888963407ull;

static constexpr std::uint64_t Step(std::uint64_t state) {
    return state * kMultiplier + kIncrement;
}

// The reference seeding: step, add the seed, step, so that nearby seeds start far apart.
static constexpr std::uint64_t SeededState(std::uint32_t seed) {
    return Step(Step(0) + seed);
}

static std::uint64_t state = SeededState(0);

std::uint32_t Random::NextBits() {
    std::uint64_t old = state;
    state = Step(old);
    auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

void Random::InitState(std::uint32_t seed) {
    state = SeededState(seed);
}

Random::State Random::GetState() {
    return State{state};
}

void Random::SetState(State saved) {
    state = saved.bits;
}

float Random::value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 (not 2^24) lets 1 come out.
    return static_cast<float>(NextBits() >> 8) / 16777215.0f;
}

float Random::Range(float a, float b) {
    float t = value();
    if (t == 1.0f) return b;
    // Double keeps b - a from overflowing; the clamp catches rounding, and since both ends are
    // floats, rounding the double to float cannot leave the range either.
    auto r = static_cast<float>(double(a) + (double(b) - double(a)) * double(t));
    return std::clamp(r, std::min(a, b), std::max(a, b));
}

int Random::Range(int a, int b) {
    if (a == b) return a;
    auto span =
        static_cast<std::uint32_t>(std::int64_t(a) < b ? std::int64_t(b) - a : std::int64_t(a) - b);
    // Rejecting the lowest (2^32 mod span) draws leaves a whole number of copies of [0, span),
    // so the modulo is unbiased.
    std::uint32_t threshold = (0u - span) % span;
    std::uint32_t bits = NextBits();
    while (bits < threshold) bits = NextBits();
    auto offset = static_cast<std::int64_t>(bits % span);
    return static_cast<int>(a < b ? a + offset : a - offset);
}

// Rejection from the enclosing square/cube uses only arithmetic, so it is bit-exact everywhere,
// unlike sin/cos, whose last bits differ between maths libraries.
glm::vec2 Random::insideUnitCircle() {
    while (true) {
        glm::vec2 p(value() * 2.0f - 1.0f, value() * 2.0f - 1.0f);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec2 Random::onUnitCircle() {
    while (true) {
        glm::vec2 p = insideUnitCircle();
        float lengthSq = glm::dot(p, p);
        // Points near the centre have too few bits of direction left to normalise well.
        if (lengthSq > 1e-4f) return p / std::sqrt(lengthSq);
    }
}

glm::vec3 Random::insideUnitSphere() {
    while (true) {
        glm::vec3 p(value() * 2.0f - 1.0f, value() * 2.0f - 1.0f, value() * 2.0f - 1.0f);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}
