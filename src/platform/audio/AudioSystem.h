#pragma once

#include "platform/app/EngineSystem.h"

// Keeps a silent audio device in step with the frames: at the end of every frame it advances
// Audio::Device() by the real time that passed, so one-shots end and isPlaying turns false
// in headless runs as they would with a sound card. Register it once with the Engine.
class AudioSystem : public EngineSystem {
public:
    void EndFrame() override;

private:
    double lastRealtime_ = 0.0;
};
