#pragma once

#include <cstdint>

// White noise from a fixed seed. Our own generator rather than <random>'s distributions,
// whose output differs between standard libraries: regenerating must give the same bytes.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed) {}

    // Uniform in [-1, 1).
    float Next() { return static_cast<float>(NextBits() >> 40) / 8388608.0f - 1.0f; }
    // Uniform in [0, 1).
    double Uniform() { return static_cast<double>(NextBits() >> 11) / 9007199254740992.0; }
    double Range(double low, double high) { return low + (high - low) * Uniform(); }

private:
    std::uint64_t NextBits() {
        // splitmix64
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    std::uint64_t state_;
};
