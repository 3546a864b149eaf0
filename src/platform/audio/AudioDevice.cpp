/*
 * Puts one mutex around a mixer and drives it from one of two sources. With a real device, SDL's
 * audio thread pulls samples through FillFromAudioThread; without one, Advance turns elapsed
 * seconds into frames and throws the mixed result away. sdlDevice_ decides which applies, so the
 * two do not both move the voices. The remaining methods take the lock and pass the call to the
 * mixer.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"

namespace {

// About 23 ms at 44100 Hz: short enough that a shot is heard on the frame it is fired.
constexpr int deviceBufferFrames = 1024;
// Largest block that Advance mixes at once, which bounds the scratch buffer however long a frame
// took.
constexpr int scratchFrames = 1024;

}  // namespace

AudioDevice::AudioDevice() = default;

// The callback holds a raw pointer to this object, so the device must be closed before the mixer
// and mutex are destroyed.
AudioDevice::~AudioDevice() { OpenSilent(); }

bool AudioDevice::OpenReal() {
    // Closing first releases the old device and its subsystem reference, so each successful open
    // is matched by one close.
    OpenSilent();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio: ") + SDL_GetError() + "; playing silently");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = AudioClip::sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = deviceBufferFrames;
    want.callback = &AudioDevice::FillFromAudioThread;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts our mono float stream to whatever the hardware wants.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        Log::Warning(std::string("No audio device: ") + SDL_GetError() + "; playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    {
        // SDL opens a device paused, so the callback cannot run until the unpause below, after
        // this state is set. Leftover silent time is cleared because the device now keeps its own
        // clock.
        std::lock_guard lock(mutex_);
        sdlDevice_ = id;
        pendingFrames_ = 0.0;
    }
    SDL_PauseAudioDevice(id, 0);
    Log::Info(std::string("Audio on ") + SDL_GetCurrentAudioDriver());
    return true;
}

void AudioDevice::OpenSilent() {
    std::uint32_t id;
    {
        // The lock covers only the copy of the id, because closing has to happen without it.
        std::lock_guard lock(mutex_);
        id = sdlDevice_;
    }
    if (id == 0) return;
    // Closing waits for a running callback, which takes the lock: do it unlocked.
    SDL_CloseAudioDevice(id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The id is cleared only after the close, so Advance keeps ignoring its calls until the
    // callback can no longer run.
    std::lock_guard lock(mutex_);
    sdlDevice_ = 0;
}

bool AudioDevice::isReal() const {
    std::lock_guard lock(mutex_);
    return sdlDevice_ != 0;
}

void AudioDevice::Advance(double seconds) {
    std::lock_guard lock(mutex_);
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times.
    if (sdlDevice_ != 0 || !(seconds > 0.0)) return;
    // Carry the fraction so 1/60 s frames add up to 44100 samples a second; the slack keeps
    // 735 samples that come out as 734.9999... from arriving a frame late.
    pendingFrames_ += seconds * AudioClip::sampleRate;
    // At 1/144 s a frame is worth 306.25 samples: three frames mix 306 and carry the quarter, and
    // the fourth mixes 307.
    double whole = std::floor(pendingFrames_ + 1e-6);
    pendingFrames_ -= whole;
    auto frames = static_cast<long long>(whole);
    scratch_.resize(scratchFrames);
    // Stops early once no voice is left, since the rest would be silence that nobody hears.
    while (frames > 0 && mixer_.voiceCount() > 0) {
        int chunk = static_cast<int>(std::min<long long>(frames, scratchFrames));
        // Mix adds to what the buffer already holds, so each block has to start from zero.
        std::fill_n(scratch_.begin(), chunk, 0.0f);
        mixer_.Mix(scratch_.data(), chunk);
        frames -= chunk;
    }
}

// SDL gives the size in bytes, and the stream is mono float: 4096 bytes are 1024 frames. The
// buffer is cleared first because SDL leaves that to the callback and Mix only adds to it. The
// lock is held for the whole block, so game calls may wait that long.
void AudioDevice::FillFromAudioThread(void* device, std::uint8_t* stream, int bytes) {
    auto* self = static_cast<AudioDevice*>(device);
    auto* out = reinterpret_cast<float*>(stream);
    int frames = bytes / static_cast<int>(sizeof(float));
    std::fill_n(out, frames, 0.0f);
    std::lock_guard lock(self->mutex_);
    self->mixer_.Mix(out, frames);
}

// The mutex is not recursive: code that holds it must call mixer_ directly, as here, and not
// another locking method of this class. The result is the mixer's voice id, or 0 when nothing was
// started.
int AudioDevice::Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) {
    std::lock_guard lock(mutex_);
    return mixer_.Play(std::move(clip), volume, pitch, loop);
}

void AudioDevice::Stop(int voice) {
    std::lock_guard lock(mutex_);
    mixer_.Stop(voice);
}

void AudioDevice::StopAll() {
    std::lock_guard lock(mutex_);
    mixer_.StopAll();
}

// The answer is a snapshot; with a real device the voice may end on the audio thread right after
// the lock is released.
bool AudioDevice::IsPlaying(int voice) const {
    std::lock_guard lock(mutex_);
    return mixer_.IsPlaying(voice);
}

void AudioDevice::SetVolume(int voice, float volume) {
    std::lock_guard lock(mutex_);
    mixer_.SetVolume(voice, volume);
}

void AudioDevice::SetPitch(int voice, float pitch) {
    std::lock_guard lock(mutex_);
    mixer_.SetPitch(voice, pitch);
}

void AudioDevice::SetLoop(int voice, bool loop) {
    std::lock_guard lock(mutex_);
    mixer_.SetLoop(voice, loop);
}

double AudioDevice::Time(int voice) const {
    std::lock_guard lock(mutex_);
    return mixer_.Time(voice);
}

float AudioDevice::Volume(int voice) const {
    std::lock_guard lock(mutex_);
    return mixer_.Volume(voice);
}

float AudioDevice::Pitch(int voice) const {
    std::lock_guard lock(mutex_);
    return mixer_.Pitch(voice);
}

int AudioDevice::voiceCount() const {
    std::lock_guard lock(mutex_);
    return mixer_.voiceCount();
}

float AudioDevice::masterVolume() const {
    std::lock_guard lock(mutex_);
    return mixer_.masterVolume();
}

void AudioDevice::setMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    mixer_.setMasterVolume(volume);
}

void AudioDevice::SetBus(int voice, int bus) {
    std::lock_guard lock(mutex_);
    mixer_.SetBus(voice, bus);
}

float AudioDevice::busVolume(int bus) const {
    std::lock_guard lock(mutex_);
    return mixer_.busVolume(bus);
}

void AudioDevice::setBusVolume(int bus, float volume) {
    std::lock_guard lock(mutex_);
    mixer_.setBusVolume(bus, volume);
}

// The lock makes this take effect between two mixed blocks, so the voices of a bus stop together.
void AudioDevice::PauseBus(int bus) {
    std::lock_guard lock(mutex_);
    mixer_.PauseBus(bus);
}

void AudioDevice::ResumeBus(int bus) {
    std::lock_guard lock(mutex_);
    mixer_.ResumeBus(bus);
}
