/*
 * Switches game time and the effects sound bus together, with the time system's pause flag as the
 * only state. Calls do not nest: one Resume undoes any number of Pause calls.
 */
#include "game/GamePause.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioDevice.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

bool GamePause::paused() {
    return Time::paused();
}

void GamePause::Pause() {
    if (Time::paused()) return;
    Time::setPaused(true);
    Audio::Device().PauseBus(AudioMixer::effectsBus);
    Log::Info("Game paused");
}

void GamePause::Resume() {
    if (!Time::paused()) return;
    Time::setPaused(false);
    Audio::Device().ResumeBus(AudioMixer::effectsBus);
    Log::Info("Game resumed");
}
