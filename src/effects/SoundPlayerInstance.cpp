/*
 * Configures the pooled audio source anew on every call, since its last use may have left other
 * settings, and starts it.
 */
#include "effects/SoundPlayerInstance.h"

#include "platform/audio/AudioClip.h"

void SoundPlayerInstance::PlaySoundOnce(std::shared_ptr<AudioClip> clip, SoundPlaySettings s) {
    if (!audioSource || !clip) return;
    audioSource->setLoop(false);
    audioSource->setBus(AudioMixer::effectsBus);  // the pooled player may have played music
    audioSource->setVolume(s.volume);
    audioSource->setPitch(s.pitch);
    // Read before the clip is moved into the source, which leaves this pointer empty.
    float length = clip->length();
    audioSource->setClip(std::move(clip));
    audioSource->Play();
    // A 3 s clip at pitch 1.5 returns after 3 / 1.5 + 0.5 = 2.5 s; zero or negative pitch counts
    // as 1.
    float pitch = s.pitch > 0 ? s.pitch : 1;
    PushAfter(length / pitch + 0.5f);
}

void SoundPlayerInstance::PlaySoundLoop(std::shared_ptr<AudioClip> clip, SoundPlaySettings s) {
    if (!audioSource || !clip) return;
    audioSource->setLoop(true);
    audioSource->setBus(AudioMixer::effectsBus);
    audioSource->setVolume(s.volume);
    audioSource->setPitch(s.pitch);
    audioSource->setClip(std::move(clip));
    audioSource->Play();
}
