#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/PersistentEvent.h"
#include "platform/ui/UIGraphic.h"

// What a button shows of its state on its target graphic.
enum class ButtonTransition { none, color_tint };
STICKFALL_ENUM_NAMES(ButtonTransition, "none", "color_tint");

// A pressable element: a click (a press released over it without becoming a drag) raises
// onClick, whose designer-bound calls come from the data file:
//
//     { "type": "Button", "onClick": [ { "target": "@Menu", "component": "MainMenu",
//                                        "method": "Play" } ] }
//
// and whose code listeners are added with onClick().AddListener(...). While held down with
// the pointer over it, the button shrinks to `pressedScale` of its size (through its
// Transform's scale) and tints its target graphic (its own graphic unless set) by state.
// Not interactable, or under a canvas group that is not, it ignores the pointer and shows
// the disabled tint.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerClickHandler {
public:
    template <class V>
    void Fields(V& v) {
        v("interactable", interactable_);
        v("transition", transition_);
        v("targetGraphic", targetGraphic_);
        v("colors", colors_);
        v("pressedScale", pressedScale_);
        v("onClick", onClick_);
    }

    PersistentEvent& onClick() { return onClick_; }
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    // Interactable itself and under no canvas group that is not.
    bool IsInteractable() const;
    UIGraphic* targetGraphic() const { return targetGraphic_.get(); }
    void setTargetGraphic(UIGraphic* graphic) { targetGraphic_ = graphic; }
    const ColorBlock& colors() const { return colors_; }
    void setColors(const ColorBlock& colors) { colors_ = colors; }
    float pressedScale() const { return pressedScale_; }
    // Held down with the pointer over it.
    bool isPressed() const { return pointerDown_ && pointerInside_; }

    // Raises onClick as a click would (when interactable).
    void Press();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { normal, highlighted, pressed, disabled };
    State CurrentState() const;
    void ShowState(bool instant);
    void ApplyScale(float factor);

    bool interactable_ = true;
    ButtonTransition transition_ = ButtonTransition::color_tint;
    Ref<UIGraphic> targetGraphic_;
    ColorBlock colors_;
    float pressedScale_ = 0.95f;
    PersistentEvent onClick_;

    bool pointerDown_ = false;
    bool pointerInside_ = false;
    State shown_ = State::normal;
    // The share of its own scale the transform has now (1 at rest, pressedScale held down).
    float scaleFactor_ = 1.0f;
};
