/*
 * Synthesises short sound effects sample by sample from filtered noise, sines and sawtooths. Each
 * builder takes an empty buffer from BlankSound, fills it in one or more passes over time and
 * calls FinishEffect as its last step. Oscillators and filters carry state from one sample to the
 * next, so each layer has its own and is stepped once per sample, in order. The random sources are
 * built from fixed numbers, and their draws depend on the order of the calls. MakeEffects runs all
 * the builders and returns their sounds in a fixed order.
 */
#include "Effects.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Noise.h"
#include "SawOscillator.h"
#include "StateVariableFilter.h"

namespace {

// The builders turn a sample index into seconds with this, so BlankSound has to size its buffers
// for the same rate. Otherwise the sweeps that run over a sound's whole length would end early or
// overrun.
constexpr int rate = 44100;
constexpr double twoPi = 2.0 * std::numbers::pi;



// Rises over `attack` seconds so a sound that should be soft-edged does not start on a click.
double Attack(double t, double attack) { return t >= attack ? 1.0 : t / attack; }

// A sine whose pitch falls from `high` to `low` with time constant `fall`: the body of every
// thud, shot and explosion.
class Thump {
public:
    Thump(double high, double low, double fall) : high_(high), low_(low), fall_(fall) {}
    float Next(double t) {
        // With 150, 45 and 0.03 as in the gun shot, the pitch is 150 Hz at the start, about 84 Hz
        // after 0.03 s and then settles towards 45 Hz.
        double f = low_ + (high_ - low_) * std::exp(-t / fall_);
        // The phase is summed up step by step because the pitch moves; sin(twoPi * f * t) with a
        // changing f would bend the pitch wrongly. `t` only picks the pitch, so Next has to be
        // called exactly once per sample.
        phase_ += twoPi * f / rate;
        return static_cast<float>(std::sin(phase_));
    }

private:
    double high_, low_, fall_;
    // In radians and never wrapped. The longest use, the explosion, runs through only about 82
    // cycles, far too few to cost a double any precision that matters.
    double phase_ = 0.0;
};

GeneratedSound Swoosh() {
    GeneratedSound s = BlankSound("swoosh", 0.34);
    Noise noise(101);
    StateVariableFilter filter;
    const double length = s.seconds();
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        double u = static_cast<double>(i) / rate / length;
        // Passes by: the band rises and falls while the level swells, peaking early.
        double shape = std::sin(std::numbers::pi * std::pow(u, 0.7));
        // Sweeps from 320 Hz up to 2880 Hz and back. The power of 0.7 puts the peak at about 37%
        // of the length, near 0.13 s.
        double cutoff = 320.0 * std::pow(9.0, shape);
        float band = filter.Band(noise.Next(), cutoff, rate, 1.8);
        // Squaring the shape makes the level swell later and fade sooner than the band moves: at
        // shape 0.5 the band is at 960 Hz but the level only at a quarter.
        s.samples[i] = static_cast<float>(band * shape * shape);
    }
    s.FinishEffect();
    return s;
}

GeneratedSound GunShot() {
    GeneratedSound s = BlankSound("gun-shot", 0.4);
    Noise noise(202);
    // One filter per layer: all three are fed the same noise value, but a shared filter would mix
    // their states and cutoffs.
    StateVariableFilter crackFilter, bodyFilter, tailFilter;
    Thump thump(150.0, 45.0, 0.03);
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        float n = noise.Next();
        float crack = crackFilter.High(n, 1600.0, rate) * static_cast<float>(Decay(t, 0.012));
        // The cutoff sinks towards 500 Hz while the level falls, so the body of the shot gets
        // duller as well as quieter.
        float body = bodyFilter.Low(n, 500.0 + 2800.0 * Decay(t, 0.04), rate) *
                     static_cast<float>(Decay(t, 0.05));
        float tail = tailFilter.Low(n, 900.0, rate) * static_cast<float>(0.3 * Decay(t, 0.12));
        float low = thump.Next(t) * static_cast<float>(Decay(t, 0.07));
        s.samples[i] = 0.9f * crack + 0.8f * body + tail + 0.9f * low;
    }
    s.FinishEffect();
    return s;
}

GeneratedSound RifleShot() {
    GeneratedSound s = BlankSound("rifle-shot-2", 0.9);
    Noise noise(303);
    StateVariableFilter crackFilter, bodyFilter, tailFilter;
    Thump thump(120.0, 38.0, 0.05);
    // The shot is built here first, since the reflections below need its earlier samples without
    // any echo in them.
    std::vector<float> dry(s.samples.size());
    for (std::size_t i = 0; i < dry.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        float n = noise.Next();
        // The snap of the round: a one-millisecond push and pull ahead of the noise.
        float snap = t < 0.0008 ? 1.0f : (t < 0.0016 ? -0.8f : 0.0f);
        // The snap above lasts 36 samples at 1.0 and then 35 at -0.8. It bypasses the filters,
        // which would round off its edges.
        float crack = crackFilter.High(n, 2500.0, rate) * static_cast<float>(Decay(t, 0.007));
        float body = bodyFilter.Band(n, 1200.0, rate, 0.8) * static_cast<float>(Decay(t, 0.035));
        float tail = tailFilter.Low(n, 300.0 + 1800.0 * Decay(t, 0.2), rate) *
                     static_cast<float>(0.45 * Decay(t, 0.3) * Attack(t, 0.01));
        float low = thump.Next(t) * static_cast<float>(Decay(t, 0.1));
        dry[i] = 0.6f * snap + crack + 1.2f * body + tail + 0.8f * low;
    }
    // Two soft reflections give the crack its distance.
    StateVariableFilter echoFilter;
    // The delays come to about 4851 and 10584 samples.
    const std::size_t first = static_cast<std::size_t>(0.11 * rate);
    const std::size_t second = static_cast<std::size_t>(0.24 * rate);
    for (std::size_t i = 0; i < dry.size(); ++i) {
        float echo = 0.0f;
        // The index is unsigned, so without these checks the subtraction would wrap round and read
        // far outside the buffer.
        if (i >= first) echo += 0.3f * dry[i - first];
        if (i >= second) echo += 0.15f * dry[i - second];
        // Only the echo goes through the low-pass, so the reflections sound duller than the direct
        // shot. They read `dry` and not the output, so an echo is never echoed again.
        s.samples[i] = dry[i] + echoFilter.Low(echo, 1500.0, rate);
    }
    s.FinishEffect();
    return s;
}

GeneratedSound Explosion() {
    GeneratedSound s = BlankSound("explosion", 2.2);
    Noise noise(404);
    // A source of its own, because the number of draws varies: one per sample and a second
    // whenever a click starts. Taken from `noise`, they would shift the noise of every other
    // layer.
    Noise sparks(405);
    StateVariableFilter rumbleFilter, rumbleFilter2, crackleFilter;
    Thump sub(70.0, 28.0, 0.5);
    // The current loudness of the debris, kept between samples. A chance of 0.004 per sample means
    // up to about 176 clicks a second at the start.
    double crackle = 0.0;
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        float n = noise.Next();
        double cutoff = 120.0 + 1800.0 * Decay(t, 0.25);
        // Two low-passes in a row cut the highs more steeply than one, which leaves a deep rumble.
        // Each needs its own state.
        float rumble = rumbleFilter2.Low(rumbleFilter.Low(n, cutoff, rate), cutoff, rate);
        rumble *= static_cast<float>(Decay(t, 0.6) * Attack(t, 0.004));
        float blast = n * static_cast<float>(0.5 * Decay(t, 0.03));
        // Debris: sparse clicks that thin out over the first second.
        if (sparks.Uniform() < 0.004 * Decay(t, 0.35)) crackle = sparks.Range(0.3, 1.0);
        // Falls by about 0.75% a sample, to roughly a third in 3 ms. A new click replaces what is
        // left of the last one instead of adding to it, so the level stays at or below 1.
        crackle *= std::exp(-1.0 / (0.003 * rate));
        float debris = crackleFilter.Band(n, 2500.0, rate, 1.2) * static_cast<float>(crackle);
        float low = sub.Next(t) * static_cast<float>(Decay(t, 0.45) * Attack(t, 0.004));
        s.samples[i] = 2.5f * rumble + blast + 0.8f * debris + 0.9f * low;
    }
    s.FinishEffect();
    return s;
}

GeneratedSound BoneCrack() {
    GeneratedSound s = BlankSound("bone-crack", 0.3);
    Noise noise(505);
    Noise timing(506);
    // Seven clicks, each 8 to 30 ms after the one before, so the last starts between 48 and 180 ms
    // and its 30 ms still fit into the sound.
    std::vector<double> starts{0.0};
    while (starts.size() < 7) starts.push_back(starts.back() + timing.Range(0.008, 0.03));
    for (std::size_t k = 0; k < starts.size(); ++k) {
        // Made anew for each click, so that none starts with the ringing of the one before.
        StateVariableFilter click, wood;
        double centre = timing.Range(2200.0, 4500.0);
        double tau = timing.Range(0.0012, 0.003);
        // The first click is the loudest. Later ones get a random level that also shrinks by 15%
        // per step, to a factor of about 0.38 for the seventh. The first takes no draw for its
        // level, so changing that would alter all the later clicks.
        double level = (k == 0 ? 1.0 : timing.Range(0.35, 0.8)) * std::pow(0.85, k);
        auto begin = static_cast<std::size_t>(starts[k] * rate);
        for (std::size_t i = begin; i < s.samples.size(); ++i) {
            double t = static_cast<double>(i - begin) / rate;
            if (t > 0.03) break;
            float n = noise.Next();
            float sharp = click.Band(n, centre, rate, 1.5);
            float hollow = wood.Band(n, 900.0, rate, 6.0);
            // Added, not assigned, because clicks overlap: at the shortest gap of 8 ms up to four
            // of them sound at once.
            s.samples[i] += static_cast<float>(level * Decay(t, tau)) * (2.0f * sharp) +
                            static_cast<float>(level * 0.6 * Decay(t, 0.008)) * hollow;
        }
    }
    Thump knock(260.0, 180.0, 0.02);
    // A pass of its own, because the click loops visit some samples several times and skip others,
    // while the knock has to be stepped once per sample.
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        s.samples[i] += 0.35f * knock.Next(t) * static_cast<float>(Decay(t, 0.02));
    }
    s.FinishEffect();
    return s;
}

GeneratedSound DeathSplat() {
    GeneratedSound s = BlankSound("death-splat", 0.75);
    Noise noise(606);
    Noise drops(607);
    StateVariableFilter wetFilter, gurgleFilter;
    Thump thud(100.0, 38.0, 0.05);
    double wobble = 0.0;
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        float n = noise.Next();
        // A random walk with steps of at most 0.001 either way. The factor below pulls it back
        // towards zero over about 2000 samples, or 45 ms, so the gurgle wanders instead of
        // drifting off.
        wobble += 0.002 * (drops.Uniform() - 0.5);
        wobble *= 0.9995;
        // The sine makes the level flutter 23 times a second between 0.3 and 1.0 of the decay.
        float wet = wetFilter.Low(n, 1300.0 * Decay(t, 0.2) + 200.0, rate) *
                    static_cast<float>(Decay(t, 0.11) * (0.65 + 0.35 * std::sin(twoPi * 23.0 * t)));
        float gurgle = gurgleFilter.Band(n, 550.0 * (1.0 + 80.0 * wobble), rate, 4.0) *
                       static_cast<float>(0.9 * Decay(t, 0.22) * Attack(t, 0.02));
        float low = thud.Next(t) * static_cast<float>(Decay(t, 0.09));
        s.samples[i] = 1.2f * wet + gurgle + low;
    }
    // A few drops landing after the hit: short downward chirps.
    for (int k = 0; k < 4; ++k) {
        // These draws go on from the source that gave the loop above one value per sample, so
        // changing the length of the sound also changes where the drops fall and how they sound.
        double start = drops.Range(0.08, 0.45);
        // The four drops get quieter in turn: 0.22, 0.165, about 0.124 and 0.093. The latest can
        // end at 0.5 s, inside the 0.75 s of the sound.
        double level = 0.22 * std::pow(0.75, k);
        double high = drops.Range(700.0, 1100.0);
        double phase = 0.0;
        auto begin = static_cast<std::size_t>(start * rate);
        for (std::size_t i = begin; i < s.samples.size(); ++i) {
            double t = static_cast<double>(i - begin) / rate;
            if (t > 0.05) break;
            phase += twoPi * (250.0 + (high - 250.0) * Decay(t, 0.012)) / rate;
            s.samples[i] +=
                static_cast<float>(level * std::sin(phase) * Decay(t, 0.012) * Attack(t, 0.002));
        }
    }
    s.FinishEffect();
    return s;
}

// The whoosh of time slowing down or coming back: a tone and a noise band gliding together
// from `from` to `to` Hz.
GeneratedSound SlowMotion(std::string name, double seconds, double from, double to,
                          std::uint64_t seed) {
    GeneratedSound s = BlankSound(std::move(name), seconds);
    Noise noise(seed);
    StateVariableFilter air, toneFilter;
    SawOscillator a, b;
    // The second oscillator starts at another point of its wave and runs 1.2% sharp, so the two
    // beat against each other, about 11 times a second at 900 Hz, and sound wider than one.
    b.SetPhase(0.37);
    double sub = 0.0;
    bool falling = to < from;
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // Has to stay at or below 1: the fractional powers of 1 - u below would give NaN for a
        // buffer longer than `seconds`.
        double u = t / seconds;
        // Equal times give equal musical intervals. From 900 to 110 Hz the middle is about 315 Hz,
        // where a straight line would still be at 505. Both ends must be above zero.
        double f = from * std::pow(to / from, u);
        float tone =
            toneFilter.Low(0.5f * (a.Next(f, rate) + b.Next(f * 1.012, rate)), f * 3.0, rate);
        // A sine one octave below the tone, with its phase summed up because the pitch glides.
        sub += twoPi * f * 0.5 / rate;
        float whoosh = air.Band(noise.Next(), f * 3.5, rate, 1.4);
        // Slowing in fades away at the bottom; speeding out swells and then cuts off.
        double level = falling ? Attack(t, 0.05) * std::pow(1.0 - u, 1.4)
                               : std::pow(u, 0.6) * std::pow(1.0 - u, 0.35);
        s.samples[i] = static_cast<float>(level) *
                       (0.6f * tone + 0.35f * static_cast<float>(std::sin(sub)) + 1.6f * whoosh);
    }
    s.FinishEffect();
    return s;
}

// The centre frequencies in Hz of the three resonances that make a vowel recognisable.
struct Vowel {
    double f1, f2, f3;
};

// A cartoon yell: a sawtooth voice through three vowel formants, with vibrato and a pitch
// that jumps up and falls away.
GeneratedSound Scream(std::string name, double seconds, double startPitch, double endPitch,
                      Vowel from, Vowel to, double vibratoRate, std::uint64_t seed) {
    GeneratedSound s = BlankSound(std::move(name), seconds);
    Noise breath(seed);
    SawOscillator voice;
    StateVariableFilter f1, f2, f3;
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double u = t / seconds;
        // Starts up to 15% flat and slides up to pitch within the first few hundredths of a
        // second.
        double scoop = 0.85 + 0.15 * (1.0 - Decay(t, 0.025));
        // The vibrato grows in over the first 0.2 s to a depth of 4% either way, so the attack
        // stays steady.
        double vibrato = 1.0 + 0.04 * std::min(1.0, t / 0.2) * std::sin(twoPi * vibratoRate * t);
        // The power of 1.4 holds the pitch up early and drops it late: from 560 to 320 Hz it is
        // still at about 453 Hz halfway, against 423 without it.
        double pitch = startPitch * std::pow(endPitch / startPitch, std::pow(u, 1.4));
        // The breath is mixed in ahead of the formants, so it takes on the same vowel as the
        // voice.
        float source = voice.Next(pitch * scoop * vibrato, rate) + 0.15f * breath.Next();
        // The mouth has reached the second vowel at 62.5% of the length and holds it from there.
        double m = std::min(1.0, u * 1.6);
        Vowel v{from.f1 + (to.f1 - from.f1) * m, from.f2 + (to.f2 - from.f2) * m,
                from.f3 + (to.f3 - from.f3) * m};
        // Centre divided by a fixed width keeps each resonance equally wide in Hz while the vowel
        // moves: 800 / 90 gives about 8.9. The higher formants are mixed in more quietly.
        float out = f1.Band(source, v.f1, rate, v.f1 / 90.0) +
                    0.7f * f2.Band(source, v.f2, rate, v.f2 / 110.0) +
                    0.35f * f3.Band(source, v.f3, rate, v.f3 / 150.0);
        // Full level up to 70% of the length, then a fade to zero. Dividing by 0.3 makes the fade
        // start at exactly 1, so there is no step.
        double level = Attack(t, 0.03) * (u < 0.7 ? 1.0 : std::pow((1.0 - u) / 0.3, 1.5));
        s.samples[i] = static_cast<float>(level) * out;
    }
    s.FinishEffect();
    return s;
}

// A body hitting something: `weight` 0 is a slap of a hand, 1 a whole figure landing.
GeneratedSound Impact(std::string name, double weight, std::uint64_t seed) {
    // Everything below blends linearly with the weight, which is meant to lie in 0 to 1. At 0.45
    // the sound lasts about 0.29 s, the thump starts at 136 Hz and the body is cut off at 1745 Hz.
    GeneratedSound s = BlankSound(std::move(name), 0.14 + 0.34 * weight);
    Noise noise(seed);
    StateVariableFilter bodyFilter, slapFilter;
    Thump thump(190.0 - 120.0 * weight, (190.0 - 120.0 * weight) * 0.55, 0.04);
    const double thumpTau = 0.03 + 0.07 * weight;
    const double bodyTau = 0.012 + 0.035 * weight;
    // Runs against the other two times: a heavier hit has a longer thump and body but a shorter
    // slap, which is also mixed in more quietly.
    const double slapTau = 0.002 + 0.004 * (1.0 - weight);
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        float n = noise.Next();
        float body = bodyFilter.Low(n, 2600.0 - 1900.0 * weight, rate) *
                     static_cast<float>(Decay(t, bodyTau));
        float slap = slapFilter.High(n, 2000.0, rate) *
                     static_cast<float>((0.7 - 0.5 * weight) * Decay(t, slapTau));
        float low = thump.Next(t) * static_cast<float>(Decay(t, thumpTau) * Attack(t, 0.001));
        s.samples[i] = 1.1f * body + slap + (0.6f + 0.5f * static_cast<float>(weight)) * low;
    }
    s.FinishEffect();
    return s;
}

// Something falling into water: a low plop, a wash of spray that darkens as it falls back, and
// a few bubbles that rise in pitch.
GeneratedSound Splash() {
    GeneratedSound s = BlankSound("splash", 0.7);
    Noise noise(1201);
    Noise bubbles(1202);
    StateVariableFilter washFilter, sprayFilter;
    Thump plop(420.0, 110.0, 0.035);
    struct Bubble {
        double start, length, pitch;
    };
    // Drawn ahead of the sample loop, since each bubble needs fixed values for its whole life. The
    // braces evaluate from left to right, so the draws come as start, length, pitch.
    std::vector<Bubble> blips;
    for (int b = 0; b < 6; ++b)
        blips.push_back(
            {bubbles.Range(0.08, 0.5), bubbles.Range(0.03, 0.06), bubbles.Range(500.0, 1100.0)});
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        float n = noise.Next();
        float low = plop.Next(t) * static_cast<float>(Decay(t, 0.06));
        double cutoff = 600.0 + 4200.0 * Decay(t, 0.12);
        float wash =
            washFilter.Low(n, cutoff, rate) * static_cast<float>(Attack(t, 0.01) * Decay(t, 0.18));
        float spray = sprayFilter.High(n, 3000.0, rate) * static_cast<float>(0.35 * Decay(t, 0.05));
        float blip = 0.0f;
        for (const Bubble& b : blips) {
            double u = t - b.start;
            if (u < 0.0 || u > b.length) continue;
            // `f` grows to 2.5 times the bubble's pitch, but since it is multiplied by the growing
            // `u`, the pitch heard climbs to four times: a 500 Hz bubble ends near 2000 Hz.
            double f = b.pitch * (1.0 + 1.5 * u / b.length);
            // The second sine is a half wave over the bubble's life, zero at both ends, so it
            // starts and stops without a click.
            blip += static_cast<float>(0.25 * std::sin(twoPi * f * u) *
                                       std::sin(std::numbers::pi * u / b.length));
        }
        s.samples[i] = 0.8f * low + 0.9f * wash + spray + blip;
    }
    s.FinishEffect();
    return s;
}

// A coin flicked past a counter: two inharmonic metal partials struck hard and damped fast,
// short enough to repeat every three frames of the roll without smearing.
GeneratedSound CoinRoll() {
    GeneratedSound s = BlankSound("coin-roll", 0.06);
    Noise noise(1401);
    StateVariableFilter click;
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double ring = std::sin(twoPi * 3150.0 * t) + 0.6 * std::sin(twoPi * 4720.0 * t);
        float tick = click.High(noise.Next(), 5000.0, rate) * static_cast<float>(Decay(t, 0.003));
        s.samples[i] =
            static_cast<float>(0.7 * ring * Attack(t, 0.0008) * Decay(t, 0.012)) + 0.5f * tick;
    }
    s.FinishEffect(0.8f);
    return s;
}

// A digit that lands: a bright two-note bell (a fourth up), the second note ringing longest.
GeneratedSound CoinWin() {
    GeneratedSound s = BlankSound("coin-win", 0.6);
    struct Note {
        double start, pitch;
    };
    // 1760 / 1318.5 is about 4 / 3, the fourth. The second note starts 70 ms later, while the
    // first still rings.
    const Note notes[] = {{0.0, 1318.5}, {0.07, 1760.0}};
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double v = 0.0;
        for (const Note& n : notes) {
            double u = t - n.start;
            // The envelopes are made for times from the note's start on; before it, Attack would
            // return a negative level.
            if (u < 0.0) continue;
            // Bell partials: the fundamental, a strong octave and a faint inharmonic shimmer.
            double bell = std::sin(twoPi * n.pitch * u) +
                          0.4 * std::sin(twoPi * 2.0 * n.pitch * u) +
                          0.15 * std::sin(twoPi * 2.76 * n.pitch * u) * Decay(u, 0.05);
            v += bell * Attack(u, 0.002) * Decay(u, 0.14);
        }
        s.samples[i] = static_cast<float>(v);
    }
    s.FinishEffect();
    return s;
}

}  // namespace

std::vector<GeneratedSound> MakeEffects() {
    // Formants for the screams, which glide from one vowel to another: scream_3 goes from `ae` to
    // `ee`, so its second formant climbs from 1750 to 2300 Hz.
    const Vowel ah{800, 1200, 2700};
    const Vowel oh{560, 900, 2500};
    const Vowel oo{380, 800, 2400};
    const Vowel ee{320, 2300, 3000};
    const Vowel ae{700, 1750, 2600};
    // Each builder makes its own noise sources, oscillators and filters, so a sound can be added
    // or moved here without changing how the others come out.
    std::vector<GeneratedSound> sounds;
    sounds.push_back(Swoosh());
    sounds.push_back(GunShot());
    sounds.push_back(RifleShot());
    sounds.push_back(Explosion());
    sounds.push_back(BoneCrack());
    sounds.push_back(DeathSplat());
    // The direction of the glide also picks the level curve: this one falls and fades out, the
    // next one rises and swells.
    sounds.push_back(SlowMotion("SlowmotionIn", 1.1, 900.0, 110.0, 707));
    sounds.push_back(SlowMotion("SlowmotionOut", 0.8, 120.0, 950.0, 708));
    sounds.push_back(Scream("scream_0", 0.85, 560.0, 320.0, ah, oh, 6.5, 800));
    sounds.push_back(Scream("scream_2", 1.0, 470.0, 250.0, oo, ah, 7.5, 802));
    sounds.push_back(Scream("scream_3", 0.6, 780.0, 500.0, ae, ee, 8.0, 803));
    // The same recipe at four weights, with lengths from about 0.19 s for the lightest to 0.48 s
    // for the heaviest.
    sounds.push_back(Impact("impact_1", 0.15, 901));
    sounds.push_back(Impact("impact_3", 0.45, 903));
    sounds.push_back(Impact("impact_4", 0.7, 904));
    sounds.push_back(Impact("impact_5", 1.0, 905));
    sounds.push_back(Splash());
    sounds.push_back(CoinRoll());
    sounds.push_back(CoinWin());
    return sounds;
}
