#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/UIImage.h"
#include "player/CustomButton.h"
#include "player/JumpDirectionArrow.h"
#include "player/JumpStartButtonState.h"

// The standing-jump control. Holding it swings the charge (and the arrow over the figure)
// up and down between 0 and 1; letting go jumps along the arrow with the charge reached.
// One jump per attempt.
class JumpStartButton : public CustomButton {
public:
    static constexpr float kStartProgress = -1.5707964f;  // sin = -1: the charge starts at 0

    float jumpProgress = kStartProgress;  // radians
    float progressRaiseSpeed = 10.0f;     // radians per second of game time
    Ref<JumpDirectionArrow> jumpDirectionArrow;
    Ref<UIImage> progressImage;
    JumpStartButtonState jumpStartButtonState = JumpStartButtonState::none;

    template <class V>
    void Fields(V& v) {
        CustomButton::Fields(v);
        v("progressRaiseSpeed", progressRaiseSpeed);
        v("jumpDirectionArrow", jumpDirectionArrow);
        v("progressImage", progressImage);
    }

    // Takes the arrow of the player's figure.
    void Initialize();
    void LevelReset();
    // The charge, 0..1.
    float getProgress() const;

    void Update() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
};
