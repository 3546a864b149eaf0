#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIText.h"

// The full-screen card of a house advertisement (template "Publisher/HouseAdCard"): a title,
// a line of text, a countdown and a close button.
class HouseAdCard : public Component {
public:
    Ref<UIText> titleText;
    Ref<UIText> bodyText;
    Ref<UIText> countdownText;
    Ref<GameObject> closeButton;
    Ref<UIText> closeLabel;

    // Called when the close button is pressed.
    std::function<void()> onClose;

    template <class V>
    void Fields(V& v) {
        v("titleText", titleText);
        v("bodyText", bodyText);
        v("countdownText", countdownText);
        v("closeButton", closeButton);
        v("closeLabel", closeLabel);
    }

    void Show(const std::string& title, const std::string& body, const std::string& closeText);
    void SetCountdown(const std::string& text);
    void ShowCloseButton(bool show);
    void Hide();
    // Bound to the close button.
    void Close();
};
