/*
 * Sweeps a jump angle while the button is held and hands the angle reached to the run zone on
 * release. A press moves the state from none to pressed, Update then bounces the progress between
 * 0 and 1, and the release moves it to released, where further presses do nothing until
 * LevelReset.
 */
#include "player/RunJumpDirectionButton.h"

#include <cmath>

#include "game/GameControllerBase.h"
#include "game/IRunZoneTrigger.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"
#include "platform/ui/UIImage.h"

float RunJumpDirectionButton::angle() const {
    return minAngle + (maxAngle - minAngle) * angleChangeCurve.Evaluate(currentAngleProgress);
}

float RunJumpDirectionButton::StartProgress() const {
    // Equal angles leave nothing to sweep; the start is then simply the low end.
    if (maxAngle == minAngle) return 0.0f;
    // Inverts the straight-line mapping of angle(): with -30 and 70 degrees this is 60 / 100 =
    // 0.6, and -30 + 100 * 0.6 gives 30 again.
    return (30.0f - minAngle) / (maxAngle - minAngle);
}

void RunJumpDirectionButton::LevelReset() {
    runStartButtonState = RunStartButtonState::none;
    currentAngleProgress = StartProgress();
    // The last sweep may have ended on its way down, with a negative speed; each attempt starts
    // upwards.
    angleChangeSpeed = std::abs(angleChangeSpeed);
}

void RunJumpDirectionButton::Start() {
    currentAngleProgress = StartProgress();
}

void RunJumpDirectionButton::Update() {
    if (runStartButtonState != RunStartButtonState::pressed ||
        customButtonState != CustomButtonState::pressed)
        return;
    currentAngleProgress += angleChangeSpeed * Time::deltaTime();
    if (currentAngleProgress < 0.0f || currentAngleProgress > 1.0f)
        angleChangeSpeed = -angleChangeSpeed;
    // Clamping after the flip puts an overshoot of 1.03 back at 1, so the reversed speed leads
    // inwards.
    currentAngleProgress = Mathf::Clamp01(currentAngleProgress);
    if (fillImage) fillImage->setFillAmount(currentAngleProgress);
}

void RunJumpDirectionButton::OnPointerDown(PointerEventData& eventData) {
    CustomButton::OnPointerDown(eventData);
    if (runStartButtonState != RunStartButtonState::none) return;
    runStartButtonState = RunStartButtonState::pressed;
}

void RunJumpDirectionButton::OnPointerUp(PointerEventData& eventData) {
    CustomButton::OnPointerUp(eventData);
    if (runStartButtonState != RunStartButtonState::pressed) return;
    runStartButtonState = RunStartButtonState::released;
    GameControllerBase* controller = GameControllerBase::instance();
    if (!controller) return;
    if (IRunZoneTrigger* runZone = controller->runZoneTrigger())
        runZone->OnJumpDirectionChoose(angle());
}
