#include "TrapSounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "Noise.h"
#include "StateVariableFilter.h"

namespace {

constexpr int rate = 44100;
constexpr double twoPi = 2.0 * std::numbers::pi;



// A whining blade over a grinding rasp. Every partial makes a whole number of cycles in the
// loop's one second, and the rasp's beating too, so the last sample runs into the first.
GeneratedSound SawLoop() {
    GeneratedSound s = BlankSound("saw-loop", 1.0);
    Noise phases(1301);
    struct Partial {
        double frequency, level, phase;
    };
    std::vector<Partial> partials;
    // The tooth rate and its harmonics, bright like a spinning disc.
    for (int h = 1; h <= 9; ++h) partials.push_back({180.0 * h, 0.5 / h, phases.Range(0.0, twoPi)});
    // A dense rasp of close partials around 2.4 kHz: sounds like noise, repeats exactly.
    for (int k = 0; k < 60; ++k)
        partials.push_back({2100.0 + 10.0 * k, 0.05, phases.Range(0.0, twoPi)});
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The blade's load wobbles four times a second.
        const double wobble = 0.8 + 0.2 * std::sin(twoPi * 4.0 * t);
        double v = 0.0;
        for (const Partial& p : partials)
            v += p.level * std::sin(twoPi * p.frequency * t + p.phase);
        s.samples[i] = static_cast<float>(v * wobble);
    }
    s.Normalize(0.6f);
    return s;
}

// A coil let go: a twangy tone whose pitch wobbles and climbs while it dies away, over the
// thud of the platform.
GeneratedSound Spring() {
    GeneratedSound s = BlankSound("spring", 0.7);
    double phase = 0.0;
    double thumpPhase = 0.0;
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double pitch =
            220.0 + 260.0 * (1.0 - Decay(t, 0.25)) + 45.0 * std::sin(twoPi * 14.0 * t);
        phase += twoPi * pitch / rate;
        const double twang = (std::sin(phase) + 0.35 * std::sin(2.0 * phase)) * Decay(t, 0.2);
        thumpPhase += twoPi * (60.0 + 90.0 * Decay(t, 0.02)) / rate;
        const double thump = std::sin(thumpPhase) * Decay(t, 0.05);
        s.samples[i] = static_cast<float>(0.7 * twang + 0.8 * thump);
    }
    s.FinishEffect();
    return s;
}

// Compressed air and a metal knock: a hiss that opens fast, then the head hitting its stop.
GeneratedSound Piston() {
    GeneratedSound s = BlankSound("piston", 0.5);
    Noise noise(1303);
    StateVariableFilter hiss;
    double knockPhase = 0.0;
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const float n = noise.Next();
        const double air = hiss.High(n, 2500.0, rate) * Decay(t, 0.08) * std::min(1.0, t / 0.004);
        double knock = 0.0;
        if (t > 0.06) {
            const double k = t - 0.06;
            knockPhase += twoPi * (95.0 + 200.0 * Decay(k, 0.01)) / rate;
            knock = (std::sin(knockPhase) + 0.3 * std::sin(5.1 * knockPhase)) * Decay(k, 0.06);
        }
        s.samples[i] = static_cast<float>(0.6 * air + 0.9 * knock);
    }
    s.FinishEffect();
    return s;
}

}  // namespace

std::vector<GeneratedSound> MakeTrapSounds() {
    std::vector<GeneratedSound> sounds;
    sounds.push_back(SawLoop());
    sounds.push_back(Spring());
    sounds.push_back(Piston());
    return sounds;
}
