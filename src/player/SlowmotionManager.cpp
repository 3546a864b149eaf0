/*
 * Runs one slow motion at a time as a coroutine that eases the global time scale to a target,
 * holds it and eases it back. CreateSlowmotion stores the parameters and starts Run, which takes
 * its own copy; the state and the handle together tell whether a new request is accepted.
 */
#include "player/SlowmotionManager.h"

#include "effects/EffectsManager.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

bool SlowmotionManager::CreateSlowmotion(SlowmotionParams p) {
    savedParams = std::move(p);
    if (state != SlowmotionState::none || IsRunning(currentSlowmotionCoroutine)) {
        Log::Info("Can't start new slowmotion before completing previous!");
        return false;
    }
    currentSlowmotionCoroutine = StartRoutine(Run());
    return true;
}

bool SlowmotionManager::IsRunning(RoutineHandle handle) const {
    return handle != 0 && World::instance().routines().IsRunning(handle);
}

void SlowmotionManager::StopSlowmotion() {
    // With nothing running the time scale is left alone, whatever it was set to.
    if (!IsRunning(currentSlowmotionCoroutine)) return;
    StopRoutine(currentSlowmotionCoroutine);
    currentSlowmotionCoroutine = 0;
    state = SlowmotionState::none;
    isRunningSlowmotion = false;
    Time::setTimeScale(1);
}

Routine SlowmotionManager::Run() {
    SlowmotionParams p = savedParams;
    isRunningSlowmotion = true;
    // The scale found here is what the ease-out returns to, which need not be 1.
    float start = Time::timeScale();
    state = SlowmotionState::transitionIn;
    EffectsManager::instance()->PlaySoundOnce("SlowmotionIn", {0.4f, 1.2f}, 0);
    float t0 = Time::playTime();
    while (Time::playTime() < t0 + p.transitionInDuration) {
        float k = (Time::playTime() - t0) / p.transitionInDuration;
        // Linear blend: from 1 to 0.1, halfway through (k = 0.5) the scale is 0.55.
        Time::setTimeScale(start + (p.targetTimeScaleValue - start) * k);
        co_await NextFrame();
    }
    // The loop ends before k is sure to have reached 1, so the exact target is set here.
    Time::setTimeScale(p.targetTimeScaleValue);

    state = SlowmotionState::duration;
    t0 = Time::playTime();
    if (p.eventController) {
        // Checked once a frame from the next one on: the condition may have side effects.
        co_await WaitUntil(p.eventController);
    } else {
        while (Time::playTime() < t0 + p.targetTimeScaleDuration) co_await NextFrame();
    }

    state = SlowmotionState::transitionOut;
    EffectsManager::instance()->PlaySoundOnce("SlowmotionOut", {0.4f, 1.2f}, 0);
    t0 = Time::playTime();
    while (Time::playTime() < t0 + p.transitionOutDuration) {
        float k = (Time::playTime() - t0) / p.transitionOutDuration;
        Time::setTimeScale(p.targetTimeScaleValue + (start - p.targetTimeScaleValue) * k);
        co_await NextFrame();
    }
    Time::setTimeScale(start);
    currentSlowmotionCoroutine = 0;
    state = SlowmotionState::none;
    isRunningSlowmotion = false;
}
