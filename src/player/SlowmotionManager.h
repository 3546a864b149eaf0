#pragma once

#include <functional>

#include "game/ISlowmotionControl.h"
#include "game/SinglentonKestrin.h"
#include "platform/scene/FieldCodec.h"

enum class SlowmotionState { none = 0, transitionIn = 1, duration = 2, transitionOut = 3 };
STICKFALL_ENUM_NAMES(SlowmotionState, "none", "transitionIn", "duration", "transitionOut");

enum class SlowmotionType { constant = 0, eventControlled = 1 };

// Slows the whole game by easing the global time scale down to a target, holding it for a
// real time or until a condition holds, and easing it back. One slow motion at a time.
class SlowmotionManager : public SinglentonKestrin<SlowmotionManager>, public ISlowmotionControl {
public:
    struct SlowmotionParams {
        float targetTimeScaleValue = 0.1f;
        float transitionInDuration = 0.25f;     // real seconds
        float transitionOutDuration = 0.25f;    // real seconds
        float targetTimeScaleDuration = 1.0f;   // real seconds of hold without a condition
        std::function<bool()> eventController;  // ends the hold when it returns true

        SlowmotionParams() = default;
        SlowmotionParams(float targetScale, float inDuration, float holdDuration, float outDuration,
                         std::function<bool()> condition = {})
            : targetTimeScaleValue(targetScale),
              transitionInDuration(inDuration),
              transitionOutDuration(outDuration),
              targetTimeScaleDuration(holdDuration),
              eventController(std::move(condition)) {}

        SlowmotionType type() const {
            return eventController ? SlowmotionType::eventControlled : SlowmotionType::constant;
        }
    };

    // False, with a log line, when another slow motion is still running: one at a time.
    bool CreateSlowmotion(SlowmotionParams p);
    // Whether `handle` (as CreateSlowmotion left it in currentSlowmotionCoroutine) still runs.
    bool IsRunning(RoutineHandle handle) const;
    // Ends a running slow motion at once and sets the time scale to 1.
    void StopSlowmotion() override;

    SlowmotionState state = SlowmotionState::none;
    SlowmotionParams savedParams;
    RoutineHandle currentSlowmotionCoroutine = 0;
    bool isRunningSlowmotion = false;

private:
    Routine Run();
};
