#pragma once

#include <functional>

#include "game/SinglentonKestrin.h"

// The shared scheduler of delayed actions. Its routines are all stopped together before a
// scene change (StopAllRoutines).
class CoroutineManager : public SinglentonKestrin<CoroutineManager> {
public:
    using Action = std::function<void()>;

    // Calls `action` after `timeDelay` seconds of scaled game time.
    RoutineHandle RunAction(Action action, float timeDelay);
    // Calls `action` after `ticks` frames; at once, within the call, when ticks <= 0.
    RoutineHandle RunAction(Action action, int ticks);
    // As RunAction with a delay, in unscaled seconds of play (not counted while paused).
    RoutineHandle RunActionNonDeltaTime(Action action, float timeDelay);

    // Builds, without starting, a routine that once per frame stops when `comparer(p)` is
    // false, else calls `action(p)` (if given) and replaces p by `increment(p)`.
    static Routine whileLoop(float parameter, std::function<bool(float)> comparer,
                             std::function<float(float)> increment,
                             std::function<void(float)> action);

private:
    static Routine AfterSeconds(Action action, float seconds);
    static Routine AfterRealSeconds(Action action, float seconds);
    static Routine AfterFrames(Action action, int ticks);
};
