#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/UIImage.h"
#include "player/CustomButton.h"
#include "player/RunStartButtonState.h"

// The run-start control. Holding it swings the run force up and down; letting go starts the
// run with the force reached. One run per attempt.
class RunStartButton : public CustomButton {
public:
    // Not -pi/2: the charge starts a little above 0, so a quick tap still runs.
    static constexpr float kStartProgress = -1.0707964f;

    float runProgress = kStartProgress;  // radians
    float progressRaiseSpeed = 10.0f;    // radians per second of game time
    Ref<UIImage> fillImage;
    RunStartButtonState runStartButtonState = RunStartButtonState::none;

    template <class V>
    void Fields(V& v) {
        CustomButton::Fields(v);
        v("progressRaiseSpeed", progressRaiseSpeed);
        v("fillImage", fillImage);
    }

    void LevelReset();
    // The run force, 0..1.
    float getProgress() const;

    void Update() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
};
