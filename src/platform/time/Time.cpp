/*
 * Advances the clocks by one frame in BeginFrame; repeated NextFixedStep calls then let fixedTime
 * catch up with scaled time.
 */
#include "platform/time/Time.h"

#include <algorithm>

void Time::BeginFrame(double realSeconds) {
    ++s_.frameCount;
    if (realSeconds < 0) realSeconds = 0;
    s_.realtime += realSeconds;
    // The cap spares realtime: at the starting maximum, a 2 s hitch adds 2 to realtime but 1/3 to
    // unscaledTime.
    s_.unscaledDeltaTime = static_cast<float>(std::min<double>(realSeconds, s_.maximumDeltaTime));
    s_.unscaledTime += s_.unscaledDeltaTime;
    if (s_.paused) {
        s_.deltaTime = 0;
        return;
    }
    s_.playTime += s_.unscaledDeltaTime;
    s_.deltaTime = s_.unscaledDeltaTime * s_.timeScale;
    s_.time += s_.deltaTime;
}

bool Time::NextFixedStep() {
    // A small tolerance keeps float frame times (1/60 s) from skipping a due step.
    if (s_.fixedTime + s_.fixedDeltaTime > s_.time + 1e-9) return false;
    s_.fixedTime += s_.fixedDeltaTime;
    return true;
}

void Time::Reset() { s_ = kStart; }
