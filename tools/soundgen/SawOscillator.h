#pragma once

#include <cmath>

// A sawtooth with its step smoothed (polyBLEP), so voices and pads high up do not alias
// into a whistle.
class SawOscillator {
public:
    float Next(double frequency, int rate) {
        double dt = frequency / rate;
        double value = 2.0 * phase_ - 1.0;
        if (phase_ < dt) {
            double t = phase_ / dt;
            value -= t + t - t * t - 1.0;
        } else if (phase_ > 1.0 - dt) {
            double t = (phase_ - 1.0) / dt;
            value -= t * t + t + t + 1.0;
        }
        phase_ += dt;
        phase_ -= std::floor(phase_);
        return static_cast<float>(value);
    }

    void SetPhase(double phase) { phase_ = phase - std::floor(phase); }

private:
    double phase_ = 0.0;
};
