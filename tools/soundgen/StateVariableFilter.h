#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

// A two-pole filter whose cutoff may move every sample without blowing up (the trapezoidal
// form), which the sweeps need. One call gives low, band and high pass together.
class StateVariableFilter {
public:
    struct Output {
        float low;
        float band;
        float high;
    };

    // cutoff in Hz, q = 0.5 (soft) .. 20 (ringing).
    Output Process(float in, double cutoff, double q, int rate) {
        double fc = std::clamp(cutoff, 10.0, rate * 0.45);
        double g = std::tan(std::numbers::pi * fc / rate);
        double k = 1.0 / q;
        double a1 = 1.0 / (1.0 + g * (g + k));
        double a2 = g * a1;
        double a3 = g * a2;
        double v3 = in - ic2_;
        double v1 = a1 * ic1_ + a2 * v3;
        double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {static_cast<float>(v2), static_cast<float>(v1),
                static_cast<float>(in - k * v1 - v2)};
    }

    float Low(float in, double cutoff, int rate, double q = 0.707) {
        return Process(in, cutoff, q, rate).low;
    }
    float Band(float in, double cutoff, int rate, double q) {
        return Process(in, cutoff, q, rate).band;
    }
    float High(float in, double cutoff, int rate, double q = 0.707) {
        return Process(in, cutoff, q, rate).high;
    }

private:
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};
