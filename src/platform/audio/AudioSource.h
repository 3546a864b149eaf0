#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipField.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"

// Plays clips on the game's audio device (Audio::Device()). One main clip, started by Play
// (or by becoming enabled when playOnAwake is set) and replaced by the next Play, plus any
// number of overlapping PlayOneShot sounds. Disabling or destroying the source silences it.
class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    template <class V>
    void Fields(V& v) {
        v("clip", clip_);
        v("volume", volume_);
        v("pitch", pitch_);
        v("loop", loop_);
        v("playOnAwake", playOnAwake_);
    }

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Takes effect at the next Play; the clip that is playing carries on.
    void setClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    // 0..1. Applies at once to the main clip and to one-shots (as their scale times this).
    float volume() const { return volume_; }
    void setVolume(float volume);
    // Playback speed and pitch together, > 0: 0.5 is an octave down and twice as long.
    // Applies at once to everything this source is playing.
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    // The mixer bus its voices go to (AudioMixer::effectsBus unless set), for the volume
    // settings of music and effects.
    int bus() const { return bus_; }
    void setBus(int bus);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Restarts the main clip from its beginning. A disabled source or one without a clip
    // plays nothing and says so in a warning.
    void Play();
    // Plays `clip` once over whatever is playing, at volume() × volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // Stops the main clip and every one-shot.
    void Stop();
    // Whether the main clip or a one-shot of this source is still sounding.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        int voice;
        float volumeScale;
    };
    bool CanPlay() const;
    void ForgetEnded();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    int bus_ = AudioMixer::effectsBus;
    bool playOnAwake_ = true;

    int voice_ = 0;
    std::vector<OneShot> oneShots_;
};
