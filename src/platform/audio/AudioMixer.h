#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

// Adds playing clips into a mono float buffer at AudioClip::sampleRate. No device and no
// locking: AudioDevice owns one and guards it, tests drive one directly.
//
// A voice is one playing clip. Its id stays valid until the voice ends (a one-shot voice ends
// by itself when the clip runs out) or is stopped. Ids count up from 1 and are never reused,
// so a stale id simply reports "not playing"; 0 is never a voice.
class AudioMixer {
public:
    // Pitch below this is raised to it: a voice must move forward to ever end.
    static constexpr float minPitch = 1.0f / 64.0f;

    // Starts `clip`. volume is 0..1 (clamped), pitch > 0 (1 = as recorded; 0.5 plays an octave
    // lower and lasts twice as long). Returns the voice id, or 0 when there is nothing to play.
    int Play(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, float pitch = 1.0f,
             bool loop = false);
    void Stop(int voice);
    void StopAll();
    bool IsPlaying(int voice) const;
    void SetVolume(int voice, float volume);
    void SetPitch(int voice, float pitch);
    void SetLoop(int voice, bool loop);
    // Seconds into the clip (at pitch 1), or -1 when the voice is not playing.
    double Time(int voice) const;
    // The voice's settings after clamping, or -1 when it is not playing.
    float Volume(int voice) const;
    float Pitch(int voice) const;
    int voiceCount() const { return static_cast<int>(voices_.size()); }

    // Voices go to one of two buses, each with its own volume (0..1, clamped), so music and
    // effects can be turned down apart. New voices go to effectsBus.
    static constexpr int effectsBus = 0;
    static constexpr int musicBus = 1;
    static constexpr int busCount = 2;
    void SetBus(int voice, int bus);
    float busVolume(int bus) const;
    void setBusVolume(int bus, float volume);

    // Holds every voice of `bus` playing now where it is (paused voices keep their place and
    // are not heard); voices started later play. ResumeBus lets the held ones go on.
    void PauseBus(int bus);
    void ResumeBus(int bus);
    bool IsPaused(int voice) const;

    // Scales the sum of all voices; 0..1, clamped.
    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float volume);

    // Adds every voice into out[0..frames) (mono), clips the result to [-1, 1] and moves
    // every voice on by `frames` output samples. Voices that run out are freed.
    void Mix(float* out, int frames);

private:
    struct Voice {
        int id = 0;
        std::shared_ptr<const AudioClip> clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        double position = 0.0;  // in clip samples
        bool done = false;
        int bus = effectsBus;
        bool paused = false;
    };

    Voice* Find(int voice);
    const Voice* Find(int voice) const;
    static void MixVoice(Voice& voice, float* acc, int frames);

    std::vector<Voice> voices_;
    std::vector<float> acc_;
    float masterVolume_ = 1.0f;
    float busVolume_[busCount] = {1.0f, 1.0f};
    int nextId_ = 1;
};
