#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteField.h"
#include "platform/routines/Routine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "player/CustomButton.h"
#include "shop/StuntButtonState.h"
#include "shop/StuntButtonStatesColors.h"
#include "shop/StuntDragState.h"

class StuntShopManager;

// One stunt of the shop: its pose, name and price or lock. It is dragged out of the list into
// a cell, between cells and back; `buttonDragRoot` is the part that moves, placed in the
// canvas units of the shop's drag layer, the same as the cells.
class ShopStuntButton : public CustomButton {
public:
    Ref<StuntShopManager> manager;
    StuntButtonState buttonState = StuntButtonState::locked;
    Ref<UIImage> stuntImage;
    Ref<UIImage> lockImage;
    Ref<UIImage> notificationImage;
    Ref<UIImage> ButtonImage;
    std::shared_ptr<Sprite> LockState;
    std::shared_ptr<Sprite> UnlockedState;
    Ref<UIText> txtPrice;
    Ref<UIText> txtName;
    StuntDragState dragState = StuntDragState::none;
    Ref<RectTransform> buttonDragRoot;
    float dragSpeed = 10.0f;              // follow rate per second
    float returnToPositionSpeed = 50.0f;  // canvas units per second
    AnimationCurve returnToPositionMotionCurve = AnimationCurve::Linear(0, 0, 1, 1);
    StuntButtonStatesColors statesColor;
    glm::vec2 startAnchoredPosition{0.0f};
    bool startAnchoredPositionInitialized = false;
    glm::vec2 startCellPosition{0.0f};
    glm::vec2 dragStartOffset{0.0f};
    RoutineHandle motionCoroutine = 0;
    std::string stuntName = "none";
    // While set the button neither follows the pointer nor reacts to its release.
    bool freezePositionTracking = false;
    int UnlockPrice = 0;

    template <class V>
    void Fields(V& v) {
        CustomButton::Fields(v);
        v("manager", manager);
        v("buttonState", buttonState);
        v("stuntImage", stuntImage);
        v("lockImage", lockImage);
        v("notificationImage", notificationImage);
        v("ButtonImage", ButtonImage);
        v("LockState", LockState);
        v("UnlockedState", UnlockedState);
        v("txtPrice", txtPrice);
        v("txtName", txtName);
        v("buttonDragRoot", buttonDragRoot);
        v("dragSpeed", dragSpeed);
        v("returnToPositionSpeed", returnToPositionSpeed);
        v("returnToPositionMotionCurve", returnToPositionMotionCurve);
        v("statesColor", statesColor);
        v("stuntName", stuntName);
    }

    // Takes the home position in the list from buttonDragRoot, the first time only.
    void InitializeOnStart();
    void InitPriceToUnlock(int value);
    void SetButtonState(StuntButtonState state);
    void ReturnToStartPosition();
    void ReturnToCellPosition();
    void InstantlyReturnToCellPosition();
    void ActivateNotification(bool activate);
    // Pointer hit-testing of every graphic of the button and its children.
    void EnableRaycastTargets(bool enable);
    void StartDragSettedToCell();
    // Whether the primary pointer was let go this frame.
    static bool CheckTouchUp();
    void btnBuy();

    glm::vec2 position() const;
    void setPosition(glm::vec2 p);
    bool IsMoving() const { return motionCoroutine != 0; }
    // Stops a running move where it is.
    void StopMotion();

    void OnPointerDown(PointerEventData& eventData) override;
    void Update() override;
    // A move cut short by the shop closing ends where it was going.
    void OnDisable() override;

private:
    void StartDrag(StuntDragState state);
    void MoveTo(glm::vec2 target);
    Routine MotionRoutine(glm::vec2 target);

    glm::vec2 motionTarget_{0.0f};
};
