/*
 * Charges a jump while the button is held and sends it on release. The state goes from none to
 * pressed to released, and only LevelReset brings it back to none, so each reset allows one jump.
 * In between, Update advances a phase whose sine drives the arrow, the fill image and finally the
 * jump's force alike.
 */
#include "player/JumpStartButton.h"

#include <cmath>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/UIImage.h"
#include "player/InputManager.h"
#include "player/JumpDirectionArrow.h"
#include "player/StickmanPlayer.h"

void JumpStartButton::Initialize() {
    StickmanPlayer* player = StickmanPlayer::instance();
    if (!player) {
        Log::Warning("JumpStartButton: no player figure in the scene to take the arrow from");
        return;
    }
    // The figure finds its arrow on its first frame, which may come after this; the arrow set
    // on the button (if any) serves until then.
    if (player->jumpDirectionArrow) jumpDirectionArrow = player->jumpDirectionArrow;
}

void JumpStartButton::LevelReset() {
    jumpStartButtonState = JumpStartButtonState::none;
    if (progressImage) progressImage->setFillAmount(0.0f);
    jumpProgress = kStartProgress;
}

// Maps the sine's -1..1 to 0..1, so a long hold swings up and down instead of stopping at full:
// phase 0 gives 0.5, pi/2 gives 1 and 3pi/2 gives 0.
float JumpStartButton::getProgress() const {
    return (std::sin(jumpProgress) + 1.0f) / 2.0f;
}

void JumpStartButton::Update() {
    // Both states are needed: after the jump is sent, a new press sets the base state to pressed
    // again but must not charge.
    if (jumpStartButtonState != JumpStartButtonState::pressed ||
        customButtonState != CustomButtonState::pressed)
        return;
    jumpProgress += progressRaiseSpeed * Time::deltaTime();
    const float p = getProgress();
    if (jumpDirectionArrow) {
        jumpDirectionArrow->SetDirectionProgress(p);
        if (StickmanPlayer* player = StickmanPlayer::instance())
            if (Transform* spine = player->AnimatedLimb("spine0"))
                jumpDirectionArrow->SetArrowPosition(spine->position());
    }
    if (progressImage) progressImage->setFillAmount(p);
}

void JumpStartButton::OnPointerDown(PointerEventData& eventData) {
    CustomButton::OnPointerDown(eventData);
    if (jumpStartButtonState != JumpStartButtonState::none) return;
    jumpStartButtonState = JumpStartButtonState::pressed;
    // Second chance to get the figure's arrow, for when Initialize found none.
    if (!jumpDirectionArrow)
        if (StickmanPlayer* player = StickmanPlayer::instance())
            jumpDirectionArrow = player->jumpDirectionArrow;
    if (jumpDirectionArrow) jumpDirectionArrow->gameObject()->SetActive(true);
    if (StickmanPlayer* player = StickmanPlayer::instance()) player->GatherForJump();
}

void JumpStartButton::OnPointerUp(PointerEventData& eventData) {
    CustomButton::OnPointerUp(eventData);
    if (jumpStartButtonState != JumpStartButtonState::pressed) return;
    // Set before the event is raised, so subscribers already see the charge as over.
    jumpStartButtonState = JumpStartButtonState::released;
    // Without an arrow the figure still jumps, straight ahead.
    glm::vec3 direction(1.0f, 0.0f, 0.0f);
    if (jumpDirectionArrow) {
        // Turns the x axis by the arrow's rotation: at 50 degrees the direction is about (0.64,
        // 0.77).
        direction = glm::normalize(jumpDirectionArrow->transform()->rotation() * direction);
        jumpDirectionArrow->gameObject()->SetActive(false);
    }
    JumpEventParams params;
    params.jumpDirection = {direction.x, direction.y};
    params.jumpForce = getProgress();
    InputManager::instance()->TriggerJumpInputEvent(params);
}
