/*
 * Fades in the panel that fits the level's mode and outcome, then lets keys and the controller
 * press that panel's buttons. ShowGameResult leads a win through ShowWin, which fills in the
 * reward before the fade. No field records which result is showing: Update looks for the panel
 * that is active in the hierarchy.
 */
#include "ui/GameResultCanvas.h"

#include <cstdlib>

#include "game/FadeSettings.h"
#include "game/GameControllerBase.h"
#include "game/UIFader.h"
#include "platform/input/Input.h"
#include "ui/SettingsScreen.h"

void GameResultCanvas::ShowGameResult(GameResult result, GameType type) {
    const bool killer = type == GameType::killer;
    if (!killer && type != GameType::parkour) return;
    if (result == GameResult::lose) {
        FadeAlpha(true, killer ? killerLoseGroup.get() : parkourLoseGroup.get());
    } else if (result == GameResult::win) {
        if (killer)
            ShowWin(killerWinGroup.get(), killerWinRewardText.get(), killerNextLevelButton.get());
        else
            ShowWin(parkourWinGroup.get(), parkourWinRewardText.get(),
                    parkourNextLevelButton.get());
    }
}

void GameResultCanvas::ShowWin(GameObject* group, UIText* rewardText, Button* nextLevelButton) {
    // Without a controller the panel still comes in, with its reward text and button as they were.
    if (GameControllerBase* gc = GameControllerBase::instance()) {
        if (gc->CurrentLevelIsLast() && nextLevelButton)
            nextLevelButton->gameObject()->SetActive(false);
        if (rewardText) rewardText->setText(GetFormatedDigit(gc->levelReward, "."));
    }
    FadeAlpha(true, group);
}

void GameResultCanvas::Update() {
    // Otherwise an Escape meant for the settings would also press a button on the panel behind
    // them.
    if (SettingsScreen::Showing()) return;
    // Not Space: it also holds the start button, and a restart by Space would start the
    // new attempt's jump in the same press.
    const bool confirm = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::PadA);
    const bool back = Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::PadB);
    if (!confirm && !back) return;
    for (GameObject* group : {parkourWinGroup.get(), parkourLoseGroup.get(), killerWinGroup.get(),
                              killerLoseGroup.get()}) {
        if (!group || !group->activeInHierarchy()) continue;
        std::vector<Button*> buttons;
        // Buttons that cannot be used are left out first, so confirm takes the last usable one and
        // back the first. With a single usable button both keys press it.
        for (Button* button : group->GetComponentsInChildren<Button>())
            if (button->IsInteractable()) buttons.push_back(button);
        if (buttons.empty()) return;
        (confirm ? buttons.back() : buttons.front())->Press();
        return;
    }
}

void GameResultCanvas::FadeAlpha(bool inOrOut, GameObject* targetRoot) {
    UIFader::instance()->Fade(FadeSettings::Screen(targetRoot ? targetRoot : gameObject(), inOrOut,
                                                   UIFader::StandardFadeTime(inOrOut),
                                                   fadeExceptions));
}

// Builds the text from the last digit backwards and puts a separator in only when another digit
// follows a full group of three. For 12345 and "." it grows as 5, 45, 345, 2.345, 12.345, while
// 345 gets no separator.
std::string GameResultCanvas::GetFormatedDigit(int reward, const std::string& separator) {
    // Widened first so that the lowest int keeps its digits when the sign is taken off.
    const long long value = reward;
    const std::string digits = std::to_string(std::llabs(value));
    std::string formatted;
    int counted = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (counted > 0 && counted % 3 == 0) formatted.insert(0, separator);
        formatted.insert(formatted.begin(), *it);
        ++counted;
    }
    // The sign is added after the grouping, so it is not counted as a digit.
    return value < 0 ? "-" + formatted : formatted;
}
