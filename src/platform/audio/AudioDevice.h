#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioMixer.h"

// The game's sound output: one mixer, played either on the SDL audio device (its callback
// mixes on SDL's audio thread) or silently, for headless runs. When silent, the frame loop's
// Advance mixes into a scratch buffer so voices still move and end in real time; a real
// device keeps its own time and ignores Advance.
//
// Every call locks the mixer, so it may be made from the game thread while the device plays.
// A new device is silent.
class AudioDevice {
public:
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the default SDL output (initialising SDL's audio subsystem itself). Returns
    // false, logs a warning and stays silent when there is no usable device.
    bool OpenReal();
    // Closes a real device, if one is open; playing voices carry on silently.
    void OpenSilent();
    bool isReal() const;

    // Real seconds since the last call; only a silent device uses it.
    void Advance(double seconds);

    int Play(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, float pitch = 1.0f,
             bool loop = false);
    void Stop(int voice);
    void StopAll();
    bool IsPlaying(int voice) const;
    void SetVolume(int voice, float volume);
    void SetPitch(int voice, float pitch);
    void SetLoop(int voice, bool loop);
    double Time(int voice) const;
    float Volume(int voice) const;
    float Pitch(int voice) const;
    int voiceCount() const;
    void SetBus(int voice, int bus);
    float busVolume(int bus) const;
    void setBusVolume(int bus, float volume);
    void PauseBus(int bus);
    void ResumeBus(int bus);
    float masterVolume() const;
    void setMasterVolume(float volume);

private:
    static void FillFromAudioThread(void* device, std::uint8_t* stream, int bytes);

    mutable std::mutex mutex_;
    AudioMixer mixer_;
    std::uint32_t sdlDevice_ = 0;  // 0 while silent
    double pendingFrames_ = 0.0;
    std::vector<float> scratch_;
};
