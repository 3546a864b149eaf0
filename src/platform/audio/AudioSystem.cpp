#include "platform/audio/AudioSystem.h"

#include "platform/audio/Audio.h"
#include "platform/time/Time.h"

void AudioSystem::EndFrame() {
    // The real clock, not the scaled one: slow motion lowers pitch, it does not stop the
    // sound card. Measured in doubles so 1/60 s frames add up without drift.
    double now = Time::realtimeAsDouble();
    double elapsed = now - lastRealtime_;
    // Time::Reset started the clock again from zero.
    if (elapsed < 0.0) elapsed = now;
    lastRealtime_ = now;
    Audio::Device().Advance(elapsed);
}
