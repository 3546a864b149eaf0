#pragma once

#include "platform/audio/AudioDevice.h"

// The one sound output of the program. The app opens it (real or silent) at start-up and
// closes it with OpenSilent() before SDL_Quit; the frame loop calls Advance every frame.
class Audio {
public:
    static AudioDevice& Device();
};
