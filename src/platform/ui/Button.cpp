/*
 * Turns pointer events into a colour fade, a press scale and, on a click, a call of onClick_. The
 * down, up, enter and exit handlers record a flag and call ShowState, which works out the state
 * afresh and starts a fade if it changed. Update does the same check and also moves the scale
 * towards its target. OnDisable puts flags, scale and colour back to rest.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace {

// Seconds to shrink to the pressed scale or grow back: quick, but not a pop.
constexpr float kScaleTime = 0.06f;

}  // namespace

bool Button::IsInteractable() const {
    if (!interactable_) return false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        const CanvasGroup* group = t->gameObject()->GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        if (!group->interactable) return false;
        // Tested after the group's own interactable, so such a group still counts itself and only
        // shields the button from groups further up.
        if (group->ignoreParentGroups) break;
    }
    return true;
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Invoke();
}

void Button::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    ShowState(false);
}

void Button::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    ShowState(false);
}

void Button::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ShowState(false);
}

void Button::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ShowState(false);
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Awake() {
    if (!targetGraphic_.assigned()) targetGraphic_ = GetComponent<UIGraphic>();
}

void Button::OnEnable() {
    ShowState(true);
}

void Button::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    ApplyScale(1.0f);
    if (UIGraphic* graphic = targetGraphic_.get()) graphic->CrossFadeColor(Color::White(), 0, true);
}

Button::State Button::CurrentState() const {
    if (!IsInteractable()) return State::disabled;
    if (isPressed()) return State::pressed;
    if (pointerInside_) return State::highlighted;
    return State::normal;
}

void Button::ShowState(bool instant) {
    State state = CurrentState();
    // An instant call goes on even if the state is the same, because OnDisable turns the graphic
    // white without updating shown_.
    if (state == shown_ && !instant) return;
    shown_ = state;
    UIGraphic* graphic = targetGraphic_.get();
    if (!graphic || transition_ != ButtonTransition::color_tint) return;
    Color tint = state == State::disabled      ? colors_.disabledColor
                 : state == State::pressed     ? colors_.pressedColor
                 : state == State::highlighted ? colors_.highlightedColor
                                               : colors_.normalColor;
    graphic->CrossFadeColor(tint, instant ? 0.0f : colors_.fadeDuration, true);
}

void Button::ApplyScale(float factor) {
    if (factor == scaleFactor_) return;
    glm::vec3 scale = transform()->localScale();
    // Takes the old factor out first, so a scale set by other code is kept: 1.8 at factor 0.9
    // gives 2, which is then multiplied by the new factor.
    if (scaleFactor_ != 0) scale /= scaleFactor_;
    scaleFactor_ = factor;
    transform()->setLocalScale(scale * factor);
}

void Button::Update() {
    // Interactability can change under it (a canvas group fading in).
    ShowState(false);
    float target = isPressed() && IsInteractable() ? pressedScale_ : 1.0f;
    // The full way takes kScaleTime whatever the pressed scale: at 0.9, a frame of 0.03 s moves
    // 0.05, half of the 0.1.
    float step = std::abs(1.0f - pressedScale_) * Time::unscaledDeltaTime() / kScaleTime;
    ApplyScale(Mathf::MoveTowards(scaleFactor_, target, step));
}
