#pragma once

#include <cmath>
#include <string>
#include <vector>

// One synthesised sound before it is written: mono samples at `rate`.
struct GeneratedSound {
    std::string name;
    int rate = 44100;
    std::vector<float> samples;

    // Makes an effect ready to ship: scales it to `peak`, cuts the silent tail and fades the
    // last few milliseconds so it never ends on a click.
    void FinishEffect(float peak = 0.89f);
    // Scales to `peak` and nothing else: a loop must keep its exact length and its seam.
    void Normalize(float peak);
    double seconds() const { return static_cast<double>(samples.size()) / rate; }
};

// A silent sound of `seconds` at 44.1 kHz, for an effect to be drawn into.
GeneratedSound BlankSound(std::string name, double seconds);

// An exponential fall with time constant `tau`, the envelope of most effects.
inline double Decay(double t, double tau) { return std::exp(-t / tau); }
