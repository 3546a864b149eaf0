#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIGraphic.h"

class MenuLevelButtonsGroup;

// The menu scene's screen: the main panel and the two level grids, each faded in while the
// others fade out, and the way from a grid's button into its level.
class MenuCanvas : public Component {
public:
    static constexpr float fadeTime = 0.3f;  // seconds of game time, both ways

    Ref<GameObject> mainGroup;
    Ref<MenuLevelButtonsGroup> parkourButtonsGroup;
    Ref<MenuLevelButtonsGroup> killerButtonsGroup;
    std::vector<Ref<UIGraphic>> fadeExceptions;

    template <class V>
    void Fields(V& v) {
        v("mainGroup", mainGroup);
        v("parkourButtonsGroup", parkourButtonsGroup);
        v("killerButtonsGroup", killerButtonsGroup);
        v("fadeExceptions", fadeExceptions);
    }

    // The music starts and the cover the menu was entered under lifts.
    void Start() override;

    // Shows the parkour grid (true) in place of the main panel, or the main panel again.
    // Either way the grid's states are read afresh.
    void ActivateParkourLevelsGroup(bool activate);
    void ActivateKillerLevelsGroup(bool activate);
    // Loads level `id` of `type` (0 parkour, 1 killer) under the cover, unless it is locked
    // or the type is unknown; whatever of the menu still runs (fades, slow motion, event
    // listeners, delayed actions) is stopped first.
    void HandleButtonClick(int id, int type);
    void OpenEditorScene();
    // Loads the active scene again.
    void RestartMenu();
    void OpenSettings();
    // Asks whether to quit the game, and quits on yes.
    void AskToQuit();

    // Keys: Escape (or the controller's B) goes back from a grid and, on the main panel,
    // asks to quit; Return, Space or A open the parkour grid from the main panel and, in a
    // grid, play the newest open level.
    void Update() override;
    // Fades `targetGo` (this object when null) in from 0 to 1 or out from 1 to 0 over fadeTime; a
    // group faded out ends inactive.
    void FadeAlpha(bool inOrOut, GameObject* targetGo = nullptr);

    // `input` padded with zeros to three digits: 7 is "007", 42 "042", 123 "123".
    static std::string ModifyNumber(int input);

private:
    void ActivateLevelsGroup(MenuLevelButtonsGroup* grid, const char* field, bool activate);
    static bool Shown(const MenuLevelButtonsGroup* grid);
    void PlayNewestLevel(MenuLevelButtonsGroup& grid, int type);
    static void LoadUnderCover(const std::string& scene);
};
