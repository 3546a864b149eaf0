#include "platform/audio/Audio.h"

AudioDevice& Audio::Device() {
    // Never destroyed: components that stop their voices may be torn down after other
    // statics at exit. The app closes a real device itself before SDL_Quit.
    static AudioDevice* device = new AudioDevice;
    return *device;
}
