#pragma once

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
