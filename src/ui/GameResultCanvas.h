#pragma once

#include <string>
#include <vector>

#include "game/GameResult.h"
#include "game/GameType.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIText.h"

// The screen shown once a level is over: a win or a lose panel of the level's mode, the win
// panels with the reward paid and a next-level button.
class GameResultCanvas : public Component {
public:
    Ref<GameObject> killerWinGroup;
    Ref<GameObject> killerLoseGroup;
    Ref<GameObject> parkourWinGroup;
    Ref<GameObject> parkourLoseGroup;
    Ref<UIText> parkourWinRewardText;
    Ref<UIText> killerWinRewardText;
    Ref<Button> parkourNextLevelButton;
    Ref<Button> killerNextLevelButton;
    std::vector<Ref<UIGraphic>> fadeExceptions;

    template <class V>
    void Fields(V& v) {
        v("killerWinGroup", killerWinGroup);
        v("killerLoseGroup", killerLoseGroup);
        v("parkourWinGroup", parkourWinGroup);
        v("parkourLoseGroup", parkourLoseGroup);
        v("parkourWinRewardText", parkourWinRewardText);
        v("killerWinRewardText", killerWinRewardText);
        v("parkourNextLevelButton", parkourNextLevelButton);
        v("killerNextLevelButton", killerNextLevelButton);
        v("fadeExceptions", fadeExceptions);
    }

    // Fades in the panel of `result` for a level of `type`. A win writes the level
    // controller's reward and hides the next-level button on the last level of the mode;
    // no result, or a scene that is no level, shows nothing.
    void ShowGameResult(GameResult result, GameType type);
    // Fades `targetRoot` (this screen's own object when null) in over 0.2 s or out over 0.3 s.
    void FadeAlpha(bool inOrOut, GameObject* targetRoot = nullptr);

    // `reward` in decimal with `separator` between groups of three digits counted from the
    // right: 1234567 with "." is "1.234.567", 999 stays "999". A minus sign stays in front.
    static std::string GetFormatedDigit(int reward, const std::string& separator);

    // Keys on a shown panel: Return or the controller's A press its last button (Next level,
    // or Restart after a loss), Escape or B its first (Menu).
    void Update() override;

private:
    void ShowWin(GameObject* group, UIText* rewardText, Button* nextLevelButton);
};
