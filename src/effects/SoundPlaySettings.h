#pragma once

// How one sound plays: volume 0..1 and pitch as a playback rate.
struct SoundPlaySettings {
    float volume = 1;
    float pitch = 1;
};
