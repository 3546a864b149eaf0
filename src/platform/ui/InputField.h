#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/IDeselectHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/ISelectHandler.h"
#include "platform/ui/UIText.h"

// A one-line text field. A press on it gives it the keyboard (it becomes the EventSystem's
// selected object); typed characters go to the end of its text, Backspace takes the last one
// away, and Return or a press elsewhere lets the keyboard go (onEndEdit). Its text shows in
// `textComponent` (as typed: no rich-text tags) with a blinking caret while it has the
// keyboard, and `placeholder` shows while the text is empty.
class InputField : public Component,
                   public IPointerDownHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    template <class V>
    void Fields(V& v) {
        v("interactable", interactable_);
        v("textComponent", textComponent_);
        v("placeholder", placeholder_);
        v("text", text_);
        v("characterLimit", characterLimit_);
        v("caretColor", caretColor_);
        v("caretBlinkRate", caretBlinkRate_);
    }

    const std::string& text() const { return text_; }
    // Cut to the character limit; raises onValueChanged when the text changes.
    void setText(std::string text);
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    // Characters at most (0: no limit).
    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int limit) { characterLimit_ = limit < 0 ? 0 : limit; }
    UIText* textComponent() const { return textComponent_.get(); }
    void setTextComponent(UIText* label);
    UIGraphic* placeholder() const { return placeholder_.get(); }
    void setPlaceholder(UIGraphic* placeholder);
    bool isFocused() const { return focused_; }

    void ActivateInputField();
    void DeactivateInputField();

    Event<const std::string&>& onValueChanged() { return onValueChanged_; }
    Event<const std::string&>& onEndEdit() { return onEndEdit_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    void Refresh();

    bool interactable_ = true;
    Ref<UIText> textComponent_;
    Ref<UIGraphic> placeholder_;
    std::string text_;
    int characterLimit_ = 0;
    Color caretColor_ = Color::FromHex(0x1B1C20);
    // Blinks a second.
    float caretBlinkRate_ = 1.7f;

    bool focused_ = false;
    float focusedAt_ = 0;
    Event<const std::string&> onValueChanged_;
    Event<const std::string&> onEndEdit_;
};
