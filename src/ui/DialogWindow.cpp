/*
 * Shows a question over the scene, rewires its buttons for each showing and hides it again after a
 * click. ShowWindow picks the button group by the number of settings and hands each button to
 * ExecuteButtonSettings, whose listener later goes through OnButtonClicked. The show counter joins
 * the two ends: it tells the click handler whether the action has opened another question
 * meanwhile.
 */
#include "ui/DialogWindow.h"

#include "game/FadeSettings.h"
#include "game/UIFader.h"
#include "platform/log/Log.h"

namespace {

constexpr float kDialogFadeTime = 0.3f;

}  // namespace

DialogWindow* DialogWindow::instance() {
    if (!instance_) instance_ = FindObjectOfType<DialogWindow>(true);
    return instance_.get();
}

void DialogWindow::Awake() {
    // Keeps a window the hub has already set, so it does not matter which of the two wakes first.
    if (!instance_) instance_ = this;
}

void DialogWindow::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void DialogWindow::ShowWindow(const std::string& text,
                              const std::vector<DialogButtonSettings>& settings) {
    ++showCount_;
    FadeAlpha(true);
    if (dialogText) dialogText->setText(text);
    if (settings.size() == 2) {
        ShowGroup(doubleButtonGroup, singleButtonGroup);
        // The second bound covers a group laid out with fewer than two buttons; the surplus
        // settings are dropped.
        for (std::size_t i = 0; i < 2 && i < doubleButtonGroup.buttons.size(); ++i)
            ExecuteButtonSettings(doubleButtonGroup.buttons[i], settings[i]);
    } else if (settings.size() == 1) {
        ShowGroup(singleButtonGroup, doubleButtonGroup);
        if (!singleButtonGroup.buttons.empty())
            ExecuteButtonSettings(singleButtonGroup.buttons[0], settings[0]);
    }
}

void DialogWindow::ShowDefaultNotification(const std::string& text, const std::string& buttonText,
                                           std::function<void()> action) {
    ShowWindow(text, {DialogButtonSettings{buttonText, defaultNeutralColor, std::move(action)}});
}

void DialogWindow::HideWindow() {
    FadeAlpha(false);
}

void DialogWindow::FadeAlpha(bool inOrOut) {
    UIFader::instance()->Fade(
        FadeSettings::Screen(canvasRoot, inOrOut, kDialogFadeTime, fadeExceptions));
}

void DialogWindow::ExecuteButtonSettings(DialogButton& button,
                                         const DialogButtonSettings& settings) {
    if (!settings.action)
        Log::Warning("Dialog button \"" + settings.buttonText +
                     "\" has no action; it only closes the window.");
    if (button.buttonComponent) {
        PersistentEvent& onClick = button.buttonComponent->onClick();
        // The same button serves one question after another; without this a click would also run
        // the actions of earlier questions.
        onClick.RemoveAllListeners();
        // Copied into the listener, because the caller's settings may be gone by the time of the
        // click.
        std::function<void()> action = settings.action;
        onClick.AddListener(Callback<>::From([this, action] { OnButtonClicked(action); }));
    }
    if (button.buttonText) button.buttonText->setText(settings.buttonText);
    if (button.buttonImage) {
        // The fades own the alpha; the settings only choose the hue.
        Color tint = settings.buttonColor;
        tint.a = button.buttonImage->alpha();
        button.buttonImage->setColor(tint);
    }
}

// If the counter is 4 before the action and the action shows a new question, it becomes 5 and the
// window stays. If it is still 4, the window fades out.
void DialogWindow::OnButtonClicked(const std::function<void()>& action) {
    const std::uint64_t shownBefore = showCount_;
    if (action) action();
    if (showCount_ == shownBefore) HideWindow();
}

void DialogWindow::ShowGroup(DialogButtonGroup& shown, DialogButtonGroup& hidden) {
    if (hidden.groupRoot) hidden.groupRoot->SetActive(false);
    if (shown.groupRoot) shown.groupRoot->SetActive(true);
}
