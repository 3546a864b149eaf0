/*
 * Makes AudioSource creatable by name and lets scene data and messages call Play and Stop.
 */
#include "platform/audio/AudioRegistration.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/Register.h"

void RegisterAudioComponents() {
    RegisterComponent<AudioSource>("AudioSource")
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}
