#pragma once

#include <string>

// Plays the level controller's sounds (implemented by the effects manager, which lives above
// this folder).
class ILevelSoundPlayer {
public:
    virtual ~ILevelSoundPlayer() = default;
    // Plays `name` once at that volume (0..1) and pitch (playback rate), unless the same
    // sound started less than `timeDelay` seconds ago.
    virtual void PlaySoundOnce(const std::string& name, float volume, float pitch,
                               float timeDelay) = 0;
};
