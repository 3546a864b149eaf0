#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIImage.h"
#include "player/CustomButton.h"

// One stunt slot of the HUD: pressing it makes the player's figure perform the slot's stunt,
// whatever the state of the game. The stunt shop fills the slots and shows or hides them.
class InGameStuntButton : public CustomButton {
public:
    Ref<UIImage> stuntIconImage;
    Ref<RectTransform> stuntIconImageRect;
    // Everything drawn for the slot, hidden together with it.
    std::vector<Ref<UIGraphic>> canvasRenderers;
    bool buttonIsActivated = false;
    // The technical stunt name of the slot; "none" for an empty one.
    std::string currentStunt = "none";

    template <class V>
    void Fields(V& v) {
        CustomButton::Fields(v);
        v("stuntIconImage", stuntIconImage);
        v("stuntIconImageRect", stuntIconImageRect);
        v("canvasRenderers", canvasRenderers);
        v("currentStunt", currentStunt);
    }

    void SetStunt(const std::string& stuntName);
    // Shows the slot with `sprite` as its icon.
    void SetStuntIcon(std::shared_ptr<Sprite> sprite);
    // Shows or hides the slot; a hidden slot does not catch the pointer.
    void ActivateButton(bool activate);

    void OnPointerDown(PointerEventData& eventData) override;
};
