/*
 * Binds the user-interface components to the names that data files and animation clips use for
 * them. RegisterUIComponents registers the drawing components first, then the components here
 * under their string names with the methods that can be called by name, and finally the animated
 * float properties. The strings are the link to the data: changing one breaks the data that
 * mentions it, while the C++ class name need not match it.
 */
#include "platform/ui/UIRegistration.h"

#include "platform/animation/AnimationBindings.h"
#include "platform/render/RenderRegistration.h"
#include "platform/scene/Register.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace {

void RegisterAnimatedProperties() {
    AnimationBindings::RegisterFloat<CanvasGroup>("CanvasGroup.alpha", &CanvasGroup::alpha);
    AnimationBindings::RegisterFloat<UIImage>(
        "Image.color.a", [](UIImage& i, float a) { i.setAlpha(a); },
        [](const UIImage& i) { return i.alpha(); });
    AnimationBindings::RegisterFloat<UIImage>(
        "Image.fillAmount", [](UIImage& i, float f) { i.setFillAmount(f); },
        [](const UIImage& i) { return i.fillAmount(); });
    AnimationBindings::RegisterFloat<UIText>(
        "Text.color.a", [](UIText& t, float a) { t.setAlpha(a); },
        [](const UIText& t) { return t.alpha(); });
    // Exposes one component of a glm::vec2 property as a float. The setter reads the whole vector,
    // replaces one component and writes it back, so clips on x and y do not undo each other: with
    // (10, 20), writing 5 to y gives (10, 5).
    auto axis = [](const char* name, glm::vec2 (RectTransform::*get)() const,
                   void (RectTransform::*set)(glm::vec2), int index) {
        // The accessors and the index are captured by value, because axis has returned by the time
        // an animation runs these functions.
        AnimationBindings::RegisterFloat<RectTransform>(
            name,
            [get, set, index](RectTransform& r, float value) {
                glm::vec2 v = (r.*get)();
                v[index] = value;
                (r.*set)(v);
            },
            [get, index](const RectTransform& r) { return (r.*get)()[index]; });
    };
    axis("RectTransform.anchoredPosition.x", &RectTransform::anchoredPosition,
         &RectTransform::setAnchoredPosition, 0);
    axis("RectTransform.anchoredPosition.y", &RectTransform::anchoredPosition,
         &RectTransform::setAnchoredPosition, 1);
    axis("RectTransform.sizeDelta.x", &RectTransform::sizeDelta, &RectTransform::setSizeDelta, 0);
    axis("RectTransform.sizeDelta.y", &RectTransform::sizeDelta, &RectTransform::setSizeDelta, 1);
}

}  // namespace

void RegisterUIComponents() {
    RegisterRenderComponents();
    RegisterComponent<Canvas>("Canvas");
    RegisterComponent<CanvasScaler>("CanvasScaler");
    RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    RegisterComponent<CanvasGroup>("CanvasGroup");
    RegisterComponent<RectTransform>("RectTransform");
    RegisterComponent<RectMask2D>("RectMask2D");
    // SetFillAmount goes through the same setter as the animated "Image.fillAmount", so both ways
    // of changing it follow the same rules.
    RegisterComponent<UIImage>("Image").Method("SetFillAmount", &UIImage::setFillAmount);
    RegisterComponent<UIText>("Text").Method("SetText", &UIText::setText);
    RegisterComponent<Button>("Button")
        .Method("Press", &Button::Press)
        .Method("SetInteractable", &Button::setInteractable);
    RegisterComponent<InputField>("InputField")
        .Method("SetText", &InputField::setText)
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField);
    RegisterComponent<ScrollRect>("ScrollRect");
    RegisterComponent<EventSystem>("EventSystem");
    RegisterAnimatedProperties();
}
