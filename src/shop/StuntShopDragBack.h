#pragma once

#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/ui/UIGraphic.h"
#include "player/CustomButton.h"

class StuntShopManager;

// The strip that takes a stunt out of its cell when the stunt is dropped on it. It shows only
// while a stunt is dragged from a cell.
class StuntShopDragBack : public CustomButton {
public:
    static constexpr float fadeTime = 0.3f;  // real seconds

    Ref<StuntShopManager> stuntShopManager;
    bool isHovered = false;
    Ref<Animator> animator;
    std::vector<Ref<UIGraphic>> raycastTargets;

    template <class V>
    void Fields(V& v) {
        CustomButton::Fields(v);
        v("stuntShopManager", stuntShopManager);
        v("animator", animator);
        v("raycastTargets", raycastTargets);
    }

    void SetActive(bool active);

    // Hidden until the first drag out of a cell.
    void Awake() override;

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

private:
    // The hover changes a frame late, so the release of this frame still sees the old one.
    Routine SetHoveredNextFrame(bool hovered);
};
