/*
 * Renders a twelve-second, four-bar loop by adding pad, bass and bell notes into one shared
 * circular buffer. MakeBackgroundMusic walks a table of bars; each voice function turns a MIDI
 * note into a frequency, shapes its samples with an envelope and mixes them in from its start
 * time. The buffer is taken out once the last note is in, and levelled only then, because
 * overlapping notes add up.
 */
#include "Music.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "SawOscillator.h"
#include "StateVariableFilter.h"

namespace {

// Mono at half the mixer rate: the music has nothing above 5 kHz, and half the bytes.
constexpr int rate = 22050;
constexpr double beat = 0.75;  // 80 beats a minute
constexpr int beatsPerBar = 4;
constexpr int bars = 4;
// 0.75 s x 4 beats x 4 bars = 12 s, or 264600 samples at this rate.
constexpr double loopSeconds = beat * beatsPerBar * bars;
constexpr double twoPi = 2.0 * std::numbers::pi;

// Equal temperament around note 69 at 440 Hz: note 57, twelve lower, gives 220 Hz.
double Pitch(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

class Ring {
public:
    explicit Ring(std::size_t size) : samples_(size, 0.0f) {}
    // The modulo wraps a tail past the end: in a ring of 264600 samples, index 264700 lands on
    // 100. The ring must not be empty.
    void Add(std::size_t at, float value) { samples_[at % samples_.size()] += value; }
    // Moves the buffer out, so no Add may follow.
    std::vector<float> Take() { return std::move(samples_); }

private:
    std::vector<float> samples_;
};

std::size_t SampleAt(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * rate));
}

// Smooth 0..1 ramp, so neither a swell nor a fade has a corner.
double Ease(double x) {
    return x <= 0 ? 0 : x >= 1 ? 1 : 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

// Two saws detuned 0.3 % up and down drift against each other; at 220 Hz they beat about 1.3 times
// a second. The release comes on top of `held`, so a 2.7 s chord sounds for 4.3 s and overlaps the
// next bar.
void Pad(Ring& ring, double start, double held, int note, float level) {
    const double attack = 0.9, release = 1.6;
    const double f = Pitch(note);
    SawOscillator a, b;
    b.SetPhase(0.5);
    StateVariableFilter filter;
    const std::size_t begin = SampleAt(start);
    const std::size_t count = SampleAt(held + release);
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        double level01 = Ease(t / attack) * (t < held ? 1.0 : 1.0 - Ease((t - held) / release));
        // The filter breathes twice per loop, in time with the ring rather than the note.
        double when = start + t;
        // Sweeps 500 to 1000 Hz in 6 s cycles. Two whole cycles fit the loop, so a wrapped tail
        // meets the same cutoff as the notes at the start.
        double cutoff = 750.0 + 250.0 * std::sin(twoPi * 2.0 * when / loopSeconds);
        float saw = 0.5f * (a.Next(f * 1.003, rate) + b.Next(f * 0.997, rate));
        ring.Add(begin + i, level * static_cast<float>(level01) * filter.Low(saw, cutoff, rate));
    }
}

void Bass(Ring& ring, double start, double held, int note, float level) {
    const double release = 0.15;
    const double f = Pitch(note);
    const std::size_t begin = SampleAt(start);
    const std::size_t count = SampleAt(held + release);
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        double body = 0.7 + 0.3 * std::exp(-t / 0.35);
        double env = Ease(t / 0.012) * body * (t < held ? 1.0 : 1.0 - Ease((t - held) / release));
        phase += twoPi * f / rate;
        double tone = std::sin(phase) + 0.25 * std::sin(2.0 * phase);
        ring.Add(begin + i, level * static_cast<float>(env * tone));
    }
}

void Bell(Ring& ring, double start, int note, float level) {
    const double f = Pitch(note);
    const std::size_t begin = SampleAt(start);
    const std::size_t count = SampleAt(1.4);
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        // The exponential is still near 0.018 at 1.2 s; the last factor brings it to zero by 1.4
        // s, where the note stops.
        double env = Ease(t / 0.006) * std::exp(-t / 0.3) * (1.0 - Ease((t - 1.2) / 0.2));
        double tone =
            std::sin(twoPi * f * t) + 0.2 * std::sin(twoPi * 2.0 * f * t) * std::exp(-t / 0.08);
        ring.Add(begin + i, level * static_cast<float>(env * tone));
    }
}

struct Bar {
    std::vector<int> pad;
    int root;
    int fifth;
    // One note per beat: needs at least beatsPerBar entries.
    std::vector<int> bells;
};

}  // namespace

GeneratedSound MakeBackgroundMusic() {
    // A minor, F, C, G: four bars that settle back into the first.
    const std::vector<Bar> song{
        {{57, 60, 64}, 45, 52, {69, 72, 76, 72}},
        {{53, 57, 60, 64}, 41, 48, {65, 69, 72, 69}},
        {{55, 60, 64}, 48, 55, {67, 72, 76, 72}},
        {{55, 59, 62}, 43, 50, {67, 71, 74, 71}},
    };
    Ring ring(SampleAt(loopSeconds));
    const double barSeconds = beat * beatsPerBar;
    for (int b = 0; b < bars; ++b) {
        const Bar& bar = song[b];
        double at = b * barSeconds;
        for (int note : bar.pad) Pad(ring, at, barSeconds - 0.3, note, 0.2f);
        // Held 1.42 s plus 0.15 s release, so the root fades out 70 ms into the fifth.
        Bass(ring, at, 2.0 * beat - 0.08, bar.root, 0.3f);
        Bass(ring, at + 2.0 * beat, beat - 0.08, bar.fifth, 0.25f);
        Bass(ring, at + 3.0 * beat, beat - 0.08, bar.root, 0.25f);
        for (int i = 0; i < beatsPerBar; ++i)
            Bell(ring, at + i * beat, bar.bells[i], i == 0 ? 0.12f : 0.08f);
    }
    GeneratedSound music;
    music.name = "background-music";
    music.rate = rate;
    music.samples = ring.Take();
    music.Normalize(0.85f);
    return music;
}
