/*
 * Mixes the playing voices into a mono float buffer. Play adds a voice and returns an id, and the
 * other calls look the voice up by that id, so an id whose voice has ended is harmless: setters do
 * nothing and getters return a marker value. Mix sums the voices through MixVoice, removes the
 * finished ones, then applies the master volume and the limits. Nothing here locks; AudioDevice
 * does that around each call.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"

namespace {

// NaN needs its own test because std::clamp would hand it back unchanged, and a single such voice
// would spoil the whole sum.
float CheckedVolume(float volume) {
    if (std::isnan(volume)) {
        Log::Warning("Audio volume is not a number; using 0");
        return 0.0f;
    }
    return std::clamp(volume, 0.0f, 1.0f);
}

// The pitch is the step through the samples. A zero or negative step would never reach the end of
// the clip, and a negative one could lead to an index below 0.
float CheckedPitch(float pitch) {
    if (!std::isfinite(pitch) || pitch <= 0.0f) {
        Log::Warning("Audio pitch " + std::to_string(pitch) + " must be above 0; using " +
                     std::to_string(AudioMixer::minPitch));
        return AudioMixer::minPitch;
    }
    return std::max(pitch, AudioMixer::minPitch);
}

}  // namespace

int AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) {
    if (!clip) {
        Log::Warning("AudioMixer::Play called without a clip");
        return 0;
    }
    // MixVoice computes samples.size() - 1 and takes a remainder by the size, so a clip without
    // frames must never become a voice.
    if (clip->frameCount() == 0) return 0;
    Voice voice;
    voice.id = nextId_++;
    voice.clip = std::move(clip);
    voice.volume = CheckedVolume(volume);
    voice.pitch = CheckedPitch(pitch);
    voice.loop = loop;
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

void AudioMixer::Stop(int voice) {
    // Erasing moves the remaining voices, which is why callers are given ids and not pointers or
    // indexes.
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::StopAll() { voices_.clear(); }

bool AudioMixer::IsPlaying(int voice) const { return Find(voice) != nullptr; }

void AudioMixer::SetVolume(int voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = CheckedVolume(volume);
}

void AudioMixer::SetBus(int voice, int bus) {
    // Mix indexes busVolume_ with the voice's bus unchecked, so a bad number has to be stopped
    // here.
    if (bus < 0 || bus >= busCount) {
        Log::Warning("Audio bus " + std::to_string(bus) + " does not exist; the voice stays");
        return;
    }
    if (Voice* v = Find(voice)) v->bus = bus;
}

float AudioMixer::busVolume(int bus) const {
    return bus >= 0 && bus < busCount ? busVolume_[bus] : 0.0f;
}

void AudioMixer::setBusVolume(int bus, float volume) {
    if (bus >= 0 && bus < busCount) busVolume_[bus] = CheckedVolume(volume);
}

void AudioMixer::PauseBus(int bus) {
    // The pause is a flag on each voice, not on the bus, and it leaves the position alone, so
    // ResumeBus continues from the same sample.
    for (Voice& v : voices_)
        if (v.bus == bus) v.paused = true;
}

void AudioMixer::ResumeBus(int bus) {
    for (Voice& v : voices_)
        if (v.bus == bus) v.paused = false;
}

bool AudioMixer::IsPaused(int voice) const {
    const Voice* v = Find(voice);
    return v && v->paused;
}

void AudioMixer::SetPitch(int voice, float pitch) {
    if (Voice* v = Find(voice)) v->pitch = CheckedPitch(pitch);
}

void AudioMixer::SetLoop(int voice, bool loop) {
    if (Voice* v = Find(voice)) v->loop = loop;
}

double AudioMixer::Time(int voice) const {
    const Voice* v = Find(voice);
    // This is the position within the clip, not the time since Play: after one second at pitch 2
    // it reads 2.0, and a loop starts again from 0.
    return v ? v->position / AudioClip::sampleRate : -1.0;
}

float AudioMixer::Volume(int voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : -1.0f;
}

float AudioMixer::Pitch(int voice) const {
    const Voice* v = Find(voice);
    return v ? v->pitch : -1.0f;
}

void AudioMixer::setMasterVolume(float volume) { masterVolume_ = CheckedVolume(volume); }

// The pointer is good only until voices_ next changes, so use it at once and do not keep it.
AudioMixer::Voice* AudioMixer::Find(int voice) {
    for (Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(int voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

void AudioMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    // The buffer only grows and is reused, so the audio thread allocates only when a block is
    // larger than those before it.
    if (acc_.size() < static_cast<std::size_t>(frames)) acc_.resize(frames);
    std::fill_n(acc_.begin(), frames, 0.0f);
    for (Voice& voice : voices_) {
        if (voice.paused) continue;
        // The bus volume is multiplied in just for this call and then taken out again: 0.8 on a
        // bus at 0.5 plays at 0.4, while Volume still reports 0.8. Without the restore the voice
        // would get quieter with every block.
        const float volume = voice.volume;
        voice.volume *= busVolume_[voice.bus];
        MixVoice(voice, acc_.data(), frames);
        voice.volume = volume;
    }
    // Finished voices are removed after the loop, because erasing inside it would invalidate the
    // iteration.
    std::erase_if(voices_, [](const Voice& v) { return v.done; });
    // Limiting comes last, on the scaled sum: voices adding up to 1.6 under a master volume of 0.5
    // give 0.8 and are not clipped.
    for (int i = 0; i < frames; ++i)
        out[i] = std::clamp(out[i] + masterVolume_ * acc_[i], -1.0f, 1.0f);
}

void AudioMixer::MixVoice(Voice& voice, float* acc, int frames) {
    // The first call for a clip loaded from a file decodes it here, on whichever thread is mixing.
    const std::vector<float>& samples = voice.clip->samples();
    const auto count = static_cast<double>(samples.size());
    const std::size_t last = samples.size() - 1;
    double position = voice.position;
    for (int i = 0; i < frames; ++i) {
        // The remainder keeps the overshoot, so a loop does not drift: with 4 samples, position
        // 4.5 becomes 0.5. It also copes with a pitch that steps over the whole clip more than
        // once.
        if (position >= count) {
            if (!voice.loop) break;
            position = std::fmod(position, count);
        }
        auto index = static_cast<std::size_t>(position);
        auto frac = static_cast<float>(position - static_cast<double>(index));
        float a = samples[index];
        // A loop reads across its seam; a one-shot runs out into silence.
        float b = index < last ? samples[index + 1] : (voice.loop ? samples[0] : 0.0f);
        acc[i] += voice.volume * (a + (b - a) * frac);
        // Fractional steps are blended from two neighbours: at pitch 1.5 the positions are 0, 1.5
        // and 3, and the second is halfway between samples 1 and 2.
        position += voice.pitch;
    }
    // Checked again after the block, so a one-shot that ends exactly on its last frame is removed
    // by this Mix and not the next, and a loop's stored position stays below the clip's length.
    if (position >= count) {
        if (voice.loop)
            position = std::fmod(position, count);
        else
            voice.done = true;
    }
    voice.position = position;
}
