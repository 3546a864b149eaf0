#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIText.h"
#include "ui/DialogButton.h"
#include "ui/DialogButtonGroup.h"
#include "ui/DialogButtonSettings.h"
#include "ui/DialogSettings.h"

// The modal question of the shops: a text and one or two buttons. Each button runs its
// settings' action and then closes the window. One per scene.
class DialogWindow : public Component {
public:
    // The scene's window: the one the hub handed over, else the first found (hidden ones
    // count). Null when the scene has none.
    static DialogWindow* instance();
    static void setInstance(DialogWindow* window) { instance_ = window; }

    DialogButtonGroup singleButtonGroup;
    DialogButtonGroup doubleButtonGroup;
    Ref<GameObject> canvasRoot;
    Ref<UIText> dialogText;
    // The colours callers put into their settings: "Yes", "No" and plain notices.
    Color defaultYesColor = Color::FromHex(0xFF8C42);
    Color defaultNoColor = Color::FromHex(0x4C8BF5);
    Color defaultNeutralColor = Color::FromHex(0xFF8C42);
    std::vector<Ref<UIGraphic>> fadeExceptions;

    template <class V>
    void Fields(V& v) {
        v("singleButtonGroup", singleButtonGroup);
        v("doubleButtonGroup", doubleButtonGroup);
        v("canvasRoot", canvasRoot);
        v("dialogText", dialogText);
        v("defaultYesColor", defaultYesColor);
        v("defaultNoColor", defaultNoColor);
        v("defaultNeutralColor", defaultNeutralColor);
        v("fadeExceptions", fadeExceptions);
    }

    // Shows `text`; one entry fills the single group, two fill the double group in order.
    // Any other count shows the text and leaves both groups as they are.
    void ShowWindow(const std::string& text, const std::vector<DialogButtonSettings>& settings);
    void ShowWindow(const DialogSettings& settings) {
        ShowWindow(settings.dialogText, settings.buttonsSettings);
    }
    // A notice with one button in the neutral colour.
    void ShowDefaultNotification(const std::string& text, const std::string& buttonText,
                                 std::function<void()> action);
    void HideWindow();
    // Fades canvasRoot in or out over 0.3 s either way, leaving fadeExceptions alone.
    void FadeAlpha(bool inOrOut);
    // Makes `button` say the settings' text in its colour and, when clicked, run its action
    // and then close the window. Listeners added before are dropped.
    void ExecuteButtonSettings(DialogButton& button, const DialogButtonSettings& settings);

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowGroup(DialogButtonGroup& shown, DialogButtonGroup& hidden);
    void OnButtonClicked(const std::function<void()>& action);

    // Bumped by every show, so that a button whose action opens the next question does not
    // close that question straight away.
    std::uint64_t showCount_ = 0;

    static inline Ref<DialogWindow> instance_;
};
