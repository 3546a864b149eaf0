/*
 * Turns a component's settings into voices on the shared audio device. The source holds only voice
 * ids: voice_ for the main clip, 0 when there is none, and one entry per one-shot. An id may
 * outlive its sound, since a voice can end by itself; the device then reports it as not playing.
 * Setters store the value before pushing it to the current voices, so later plays start with it
 * too.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace {

std::string OwnerName(const AudioSource& source) {
    return source.gameObject() ? source.gameObject()->name() : std::string("(no object)");
}

}  // namespace

AudioSource::~AudioSource() { Stop(); }

void AudioSource::setVolume(float volume) {
    // NaN has to be caught here: its comparisons are all false, so std::clamp would pass it on.
    if (std::isnan(volume)) {
        Log::Warning("AudioSource on '" + OwnerName(*this) + "': volume is not a number");
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioDevice& device = Audio::Device();
    if (voice_) device.SetVolume(voice_, volume_);
    // Each shot keeps its own scale, so repeated changes don't compound: volume 0.5 with scale 0.8
    // gives 0.4.
    for (const OneShot& shot : oneShots_) device.SetVolume(shot.voice, volume_ * shot.volumeScale);
}

void AudioSource::setPitch(float pitch) {
    // The negated test refuses NaN as well as zero and negative values.
    if (!(pitch > 0.0f)) {
        Log::Warning("AudioSource on '" + OwnerName(*this) + "': pitch " + std::to_string(pitch) +
                     " must be above 0; keeping " + std::to_string(pitch_));
        return;
    }
    pitch_ = pitch;
    AudioDevice& device = Audio::Device();
    if (voice_) device.SetPitch(voice_, pitch_);
    for (const OneShot& shot : oneShots_) device.SetPitch(shot.voice, pitch_);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (voice_) Audio::Device().SetLoop(voice_, loop_);
}

void AudioSource::setBus(int bus) {
    bus_ = bus;
    AudioDevice& device = Audio::Device();
    if (voice_) device.SetBus(voice_, bus_);
    for (const OneShot& shot : oneShots_) device.SetBus(shot.voice, bus_);
}

void AudioSource::Play() {
    AudioDevice& device = Audio::Device();
    // The old voice stops before any check, so a Play that is refused still silences the main
    // clip. One-shots carry on.
    if (voice_) device.Stop(voice_);
    voice_ = 0;
    if (!clip_) {
        Log::Warning("AudioSource on '" + OwnerName(*this) + "' has no clip to play");
        return;
    }
    if (!CanPlay()) return;
    voice_ = device.Play(clip_, volume_, pitch_, loop_);
    // The mixer starts voices on the effects bus, so only another bus needs a call.
    if (voice_ && bus_ != AudioMixer::effectsBus) device.SetBus(voice_, bus_);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioSource on '" + OwnerName(*this) + "': PlayOneShot without a clip");
        return;
    }
    if (!CanPlay()) return;
    // Drops finished shots first, or the list would grow with every sound played.
    ForgetEnded();
    // Only the lower end is limited: a scale of 2 at volume 0.4 plays at 0.8.
    volumeScale = std::max(volumeScale, 0.0f);
    int voice = Audio::Device().Play(std::move(clip), volume_ * volumeScale, pitch_, false);
    if (voice && bus_ != AudioMixer::effectsBus) Audio::Device().SetBus(voice, bus_);
    if (voice) oneShots_.push_back({voice, volumeScale});
}

void AudioSource::Stop() {
    // A source that holds no voice returns without touching the device, also when called from the
    // destructor.
    if (!voice_ && oneShots_.empty()) return;
    AudioDevice& device = Audio::Device();
    if (voice_) device.Stop(voice_);
    for (const OneShot& shot : oneShots_) device.Stop(shot.voice);
    voice_ = 0;
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    AudioDevice& device = Audio::Device();
    if (voice_ && device.IsPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& shot) { return device.IsPlaying(shot.voice); });
}

void AudioSource::OnEnable() {
    // Testing the clip here spares a source without one the warning from Play at every enable.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

bool AudioSource::CanPlay() const {
    // A disabled source would never hear its OnDisable, so nothing could stop the sound.
    if (isActiveAndEnabled()) return true;
    Log::Warning("AudioSource on '" + OwnerName(*this) + "' is disabled and cannot play");
    return false;
}

void AudioSource::ForgetEnded() {
    AudioDevice& device = Audio::Device();
    if (voice_ && !device.IsPlaying(voice_)) voice_ = 0;
    std::erase_if(oneShots_, [&](const OneShot& shot) { return !device.IsPlaying(shot.voice); });
}
