/*
 * Drags a stunt button between the shop's list and its cells, and glides it back. A press starts
 * the drag and tells the manager; Update eases the button after the pointer and, on release, hands
 * the outcome to the manager. dragState is not reset here at that point, so the manager's end
 * calls have to move it on or the button keeps following. The return methods share one motion
 * routine, whose handle is nonzero while it runs.
 */
#include "shop/ShopStuntButton.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "platform/ui/UIGraphic.h"
#include "player/InputManager.h"
#include "shop/StuntShopManager.h"

namespace {

// Canvas units, so the result can be set against anchored positions. The InputManager must exist
// before a drag begins.
glm::vec2 PointerCanvasPosition() {
    return InputManager::instance()->GetCanvasPositionFromScreenPosition(
        glm::vec2(Input::mousePosition()));
}

}  // namespace

glm::vec2 ShopStuntButton::position() const {
    return buttonDragRoot ? buttonDragRoot->anchoredPosition() : glm::vec2(0.0f);
}

void ShopStuntButton::setPosition(glm::vec2 p) {
    if (buttonDragRoot) buttonDragRoot->setAnchoredPosition(p);
}

void ShopStuntButton::InitializeOnStart() {
    // A later call would otherwise take a place the button was dragged to as its home.
    if (startAnchoredPositionInitialized) return;
    startAnchoredPosition = position();
    startAnchoredPositionInitialized = true;
}

void ShopStuntButton::InitPriceToUnlock(int value) {
    UnlockPrice = value;
    if (txtPrice) txtPrice->setText(std::to_string(value));
}

void ShopStuntButton::SetButtonState(StuntButtonState state) {
    buttonState = state;
    switch (state) {
        case StuntButtonState::locked:
            if (lockImage) lockImage->gameObject()->SetActive(true);
            if (ButtonImage) ButtonImage->setSprite(LockState);
            if (stuntImage) stuntImage->setColor(statesColor.lockedColor);
            break;
        case StuntButtonState::unlocked:
            if (lockImage) lockImage->gameObject()->SetActive(false);
            if (ButtonImage) ButtonImage->setSprite(UnlockedState);
            if (stuntImage) stuntImage->setColor(statesColor.unlockedColor);
            break;
        // The background sprite stays as the state before left it; only the lock, the tint and the
        // price change.
        case StuntButtonState::equiped:
            if (lockImage) lockImage->gameObject()->SetActive(false);
            if (stuntImage) stuntImage->setColor(statesColor.equipedColor);
            break;
    }
    // A bought stunt needs no price tag; the lock says the rest.
    if (txtPrice) txtPrice->gameObject()->SetActive(state == StuntButtonState::locked);
}

void ShopStuntButton::ReturnToStartPosition() {
    MoveTo(startAnchoredPosition);
}

void ShopStuntButton::ReturnToCellPosition() {
    MoveTo(startCellPosition);
}

void ShopStuntButton::InstantlyReturnToCellPosition() {
    // The routine has to end first, or its next step would put the button back on its path.
    if (motionCoroutine) StopRoutine(motionCoroutine);
    motionCoroutine = 0;
    setPosition(startCellPosition);
}

void ShopStuntButton::ActivateNotification(bool activate) {
    if (notificationImage) notificationImage->gameObject()->SetActive(activate);
}

void ShopStuntButton::EnableRaycastTargets(bool enable) {
    // Inactive graphics are included, so one that is shown during the drag follows the same
    // setting.
    for (UIGraphic* graphic : gameObject()->GetComponentsInChildren<UIGraphic>(true))
        graphic->setRaycastTarget(enable);
}

void ShopStuntButton::StartDragSettedToCell() {
    StartDrag(StuntDragState::is_dragging_from_cell);
}

void ShopStuntButton::StartDrag(StuntDragState state) {
    // Keeps the grip point: a pointer at (120, 80) on a button at (100, 50) gives (20, 30), which
    // Update subtracts so the button does not jump on the first frame.
    dragStartOffset = PointerCanvasPosition() - position();
    // With its own graphics out of the hit test, the button does not cover what lies beneath the
    // pointer.
    EnableRaycastTargets(false);
    dragState = state;
    if (!manager) return;
    if (state == StuntDragState::is_dragging_from_cell)
        manager->SetDragedStuntButtonFromCell(this);
    else
        manager->SetDragedStuntButton(this);
}

bool ShopStuntButton::CheckTouchUp() {
    if (Input::GetMouseButtonUp(0)) return true;
    // GetTouch(0) needs at least one touch. A canceled touch counts as a release, so a drag the
    // system interrupts still ends.
    if (Input::touchCount() == 0) return false;
    const TouchPhase phase = Input::GetTouch(0).phase;
    return phase == TouchPhase::ended || phase == TouchPhase::canceled;
}

void ShopStuntButton::btnBuy() {
    if (manager) manager->UnlockStun(this);
}

void ShopStuntButton::OnPointerDown(PointerEventData& eventData) {
    CustomButton::OnPointerDown(eventData);
    if (!manager) return;
    // A button already in a cell may be dragged without asking; only one from the list needs the
    // manager's consent.
    if (dragState == StuntDragState::seted_to_cell)
        StartDragSettedToCell();
    else if (dragState == StuntDragState::none && manager->CanBeDragged(*this))
        StartDrag(StuntDragState::is_dragging_to_cell);
    // Also reached when no drag starts, so pressing a stunt that cannot be dragged still updates
    // the info.
    manager->UpdateStuntInfo(stuntName);
}

void ShopStuntButton::Update() {
    const bool dragging = dragState == StuntDragState::is_dragging_to_cell ||
                          dragState == StuntDragState::is_dragging_from_cell;
    if (!dragging || freezePositionTracking) return;
    const glm::vec2 target = PointerCanvasPosition() - dragStartOffset;
    // At a speed of 10, a frame of 0.02 seconds covers a fifth of the remaining way. The clamp
    // keeps a frame longer than 0.1 seconds from overshooting.
    const float follow = std::clamp(Time::deltaTime() * dragSpeed, 0.0f, 1.0f);
    setPosition(position() + (target - position()) * follow);
    if (!CheckTouchUp() || !manager) return;
    if (dragState == StuntDragState::is_dragging_to_cell) {
        manager->EndDragStuntButton(this);
    } else {
        // Done before the manager is told, so its own changes to the hit test come last.
        EnableRaycastTargets(true);
        manager->EndDragStuntButtonFromCell(this);
    }
}

void ShopStuntButton::MoveTo(glm::vec2 target) {
    // A second move while one runs ends both at once: the button jumps to where it belongs.
    if (motionCoroutine) {
        StopRoutine(motionCoroutine);
        motionCoroutine = 0;
        setPosition(target);
        return;
    }
    if (!gameObject()->activeInHierarchy()) {
        setPosition(target);
        return;
    }
    // Kept outside the routine for OnDisable, which has to finish a move whose routine is gone.
    motionTarget_ = target;
    motionCoroutine = StartRoutine(MotionRoutine(target));
}

void ShopStuntButton::StopMotion() {
    if (motionCoroutine) StopRoutine(motionCoroutine);
    motionCoroutine = 0;
}

void ShopStuntButton::OnDisable() {
    if (!motionCoroutine) return;
    StopRoutine(motionCoroutine);
    motionCoroutine = 0;
    setPosition(motionTarget_);
}

Routine ShopStuntButton::MotionRoutine(glm::vec2 target) {
    const glm::vec2 start = position();
    const float distance = glm::length(target - start);
    float p = 0.0f;
    // A zero distance would divide by zero below, and a zero speed would never end the loop; both
    // go straight to the target.
    while (p < 1.0f && distance > 0.0f && returnToPositionSpeed > 0.0f) {
        // The clamp keeps a curve that swings past 0 or 1 from carrying the button beyond either
        // end.
        const float eased = std::clamp(returnToPositionMotionCurve.Evaluate(p), 0.0f, 1.0f);
        setPosition(start + (target - start) * eased);
        // Dividing by the distance keeps the average speed even: 100 units at 50 per second add
        // 0.01 in a frame of 0.02 seconds, 2 seconds in all.
        p += Time::deltaTime() * returnToPositionSpeed / distance;
        co_await NextFrame();
    }
    // The loop draws before it advances, so its last step can fall short; this one lands exactly.
    setPosition(target);
    motionCoroutine = 0;
}
