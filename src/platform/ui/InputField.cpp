#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"

namespace {

// Bytes of the UTF-8 characters of `text`, up to `limit` characters (all when 0).
std::size_t BytesOfCharacters(const std::string& text, int limit) {
    if (limit <= 0) return text.size();
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (starts && count++ == limit) return i;
    }
    return text.size();
}

void EraseLastCharacter(std::string& text) {
    while (!text.empty()) {
        bool starts = (static_cast<unsigned char>(text.back()) & 0xC0) != 0x80;
        text.pop_back();
        if (starts) break;
    }
}

// Typed text without control characters (tabs, newlines), which a one-line field ignores.
std::string Printable(const std::string& typed) {
    std::string out;
    for (char c : typed)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out.push_back(c);
    return out;
}

}  // namespace

void InputField::setText(std::string text) {
    text.resize(BytesOfCharacters(text, characterLimit_));
    if (text == text_) return;
    text_ = std::move(text);
    Refresh();
    onValueChanged_.Invoke(text_);
}

void InputField::setTextComponent(UIText* label) {
    textComponent_ = label;
    if (label) label->setRichText(false);
    Refresh();
}

void InputField::setPlaceholder(UIGraphic* placeholder) {
    placeholder_ = placeholder;
    Refresh();
}

void InputField::ActivateInputField() {
    if (!interactable_ || !isActiveAndEnabled()) return;
    if (EventSystem* events = EventSystem::current())
        events->SetSelectedGameObject(gameObject());
    else
        OnSelect();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    EventSystem* events = EventSystem::current();
    if (events && events->currentSelectedGameObject() == gameObject())
        events->SetSelectedGameObject(nullptr);
    else
        OnDeselect();
}

void InputField::OnPointerDown(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnSelect() {
    if (focused_ || !interactable_) return;
    focused_ = true;
    focusedAt_ = Time::unscaledTime();
    Refresh();
}

void InputField::OnDeselect() {
    if (!focused_) return;
    focused_ = false;
    Refresh();
    onEndEdit_.Invoke(text_);
}

void InputField::Awake() {
    setTextComponent(textComponent_.get());
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    std::string typed = text_;
    if (Input::GetKeyDown(KeyCode::Backspace)) EraseLastCharacter(typed);
    typed += Printable(Input::inputString());
    setText(std::move(typed));
    if (Input::GetKeyDown(KeyCode::Return)) {
        DeactivateInputField();
        return;
    }
    Refresh();
}

void InputField::Refresh() {
    if (UIText* label = textComponent_.get()) {
        label->setText(text_);
        float phase = (Time::unscaledTime() - focusedAt_) * caretBlinkRate_;
        bool caretOn = focused_ && (caretBlinkRate_ <= 0 || std::fmod(phase, 1.0f) < 0.5f);
        label->setCaret(caretOn, caretColor_);
    }
    if (UIGraphic* hint = placeholder_.get()) hint->setEnabled(text_.empty());
}
