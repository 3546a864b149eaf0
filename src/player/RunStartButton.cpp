/*
 * Turns a held button into a run force that swings between 0 and 1, and sends it through the
 * InputManager on release. The state admits one press per attempt; LevelReset opens the next.
 */
#include "player/RunStartButton.h"

#include <cmath>

#include "platform/time/Time.h"
#include "platform/ui/UIImage.h"
#include "player/InputManager.h"

void RunStartButton::LevelReset() {
    runStartButtonState = RunStartButtonState::none;
    if (fillImage) fillImage->setFillAmount(0.0f);
    runProgress = kStartProgress;
}

float RunStartButton::getProgress() const {
    // Maps the sine from -1..1 to 0..1. At kStartProgress the sine is about -0.878, so the force
    // starts near 0.06.
    return (std::sin(runProgress) + 1.0f) / 2.0f;
}

void RunStartButton::Update() {
    if (runStartButtonState != RunStartButtonState::pressed ||
        customButtonState != CustomButtonState::pressed)
        return;
    // At 10 radians per second a full swing takes about 0.63 seconds.
    runProgress += progressRaiseSpeed * Time::deltaTime();
    if (fillImage) fillImage->setFillAmount(getProgress());
}

void RunStartButton::OnPointerDown(PointerEventData& eventData) {
    CustomButton::OnPointerDown(eventData);
    if (runStartButtonState != RunStartButtonState::none) return;
    runStartButtonState = RunStartButtonState::pressed;
}

void RunStartButton::OnPointerUp(PointerEventData& eventData) {
    CustomButton::OnPointerUp(eventData);
    if (runStartButtonState != RunStartButtonState::pressed) return;
    runStartButtonState = RunStartButtonState::released;
    RunStartEventParams params;
    params.runForce = getProgress();
    InputManager::instance()->TriggerRunStartInputEvent(params);
}
