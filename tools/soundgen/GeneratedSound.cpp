#include "GeneratedSound.h"

#include <algorithm>
#include <cmath>

void GeneratedSound::Normalize(float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0.0f) return;
    float gain = peak / loudest;
    for (float& s : samples) s *= gain;
}

void GeneratedSound::FinishEffect(float peak) {
    Normalize(peak);
    // -60 dB: below this the tail is inaudible under the game's other sounds.
    const float floor = 0.001f;
    std::size_t end = samples.size();
    while (end > 0 && std::fabs(samples[end - 1]) < floor) --end;
    std::size_t margin = static_cast<std::size_t>(rate * 0.005);
    samples.resize(std::min(samples.size(), end + margin));
    // A tenth of the sound, at most 40 ms: long enough that a tail cut short still dies away.
    std::size_t fade = std::min(samples.size() / 10, static_cast<std::size_t>(rate * 0.04));
    for (std::size_t i = 0; i < fade; ++i) {
        float x = static_cast<float>(i) / static_cast<float>(fade);
        samples[samples.size() - 1 - i] *= x * x;
    }
}

GeneratedSound BlankSound(std::string name, double seconds) {
    GeneratedSound sound;
    sound.name = std::move(name);
    sound.samples.assign(static_cast<std::size_t>(seconds * sound.rate), 0.0f);
    return sound;
}
