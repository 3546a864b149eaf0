#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIImage.h"
#include "player/CustomButton.h"
#include "player/RunStartButtonState.h"

// The run-jump aiming control: while held, the jump angle sweeps back and forth between
// minAngle and maxAngle; letting go hands the angle to the run zone. Used once per attempt.
class RunJumpDirectionButton : public CustomButton {
public:
    float currentAngleProgress = 0.0f;  // 0..1 along angleChangeCurve
    float minAngle = -30.0f;            // degrees
    float maxAngle = 70.0f;
    float angleChangeSpeed = 7.0f;  // progress per second; its sign flips at either end
    AnimationCurve angleChangeCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Ref<UIImage> fillImage;
    RunStartButtonState runStartButtonState = RunStartButtonState::none;

    template <class V>
    void Fields(V& v) {
        CustomButton::Fields(v);
        v("minAngle", minAngle);
        v("maxAngle", maxAngle);
        v("angleChangeSpeed", angleChangeSpeed);
        v("angleChangeCurve", angleChangeCurve);
        v("fillImage", fillImage);
    }

    // The angle the sweep is at, degrees.
    float angle() const;
    // The progress at which the sweep starts: the one of a 30 degree jump on a straight curve.
    float StartProgress() const;
    // Ready for another attempt, the sweep back at its start.
    void LevelReset();

    void Start() override;
    void Update() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
};
