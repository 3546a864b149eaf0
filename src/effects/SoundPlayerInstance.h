#pragma once

#include <memory>

#include "effects/OrvexPoolObject.h"
#include "effects/SoundPlaySettings.h"
#include "platform/audio/AudioSource.h"

class AudioClip;

// A pooled audio player for one sound at a time.
class SoundPlayerInstance : public OrvexPoolObject {
public:
    Ref<AudioSource> audioSource;

    // Plays once and returns to the pool after length / pitch + 0.5 s of game time.
    void PlaySoundOnce(std::shared_ptr<AudioClip> clip, SoundPlaySettings s);
    // Loops until stopped; never returns to the pool by itself.
    void PlaySoundLoop(std::shared_ptr<AudioClip> clip, SoundPlaySettings s);

    template <class V>
    void Fields(V& v) {
        v("audioSource", audioSource);
    }
};
