#include "platform/audio/Audio.h"

AudioDevice& Audio::Device() {
    static AudioDevice device;
    return device;
}
