/*
 * Wraps an action in a coroutine that waits for scaled seconds, unscaled seconds or frames and
 * then calls it; the returned handle lets the caller stop it before that.
 */
#include "game/CoroutineManager.h"

Routine CoroutineManager::AfterSeconds(Action action, float seconds) {
    co_await WaitSeconds(seconds);
    if (action) action();
}

Routine CoroutineManager::AfterRealSeconds(Action action, float seconds) {
    co_await WaitSecondsPlaying(seconds);
    if (action) action();
}

Routine CoroutineManager::AfterFrames(Action action, int ticks) {
    for (int i = 0; i < ticks; ++i) co_await NextFrame();
    if (action) action();
}

RoutineHandle CoroutineManager::RunAction(Action action, float timeDelay) {
    return StartRoutine(AfterSeconds(std::move(action), timeDelay));
}

RoutineHandle CoroutineManager::RunAction(Action action, int ticks) {
    // Nothing is left to wait for, so no routine exists and the handle is 0.
    if (ticks <= 0) {
        if (action) action();
        return 0;
    }
    return StartRoutine(AfterFrames(std::move(action), ticks));
}

RoutineHandle CoroutineManager::RunActionNonDeltaTime(Action action, float timeDelay) {
    return StartRoutine(AfterRealSeconds(std::move(action), timeDelay));
}

Routine CoroutineManager::whileLoop(float parameter, std::function<bool(float)> comparer,
                                    std::function<float(float)> increment,
                                    std::function<void(float)> action) {
    // Tested before the action, so a failing start value runs nothing. From 0, with p < 3 and p +
    // 1, the action gets 0, 1 and 2 in successive frames.
    while (comparer(parameter)) {
        if (action) action(parameter);
        parameter = increment(parameter);
        co_await NextFrame();
    }
}
