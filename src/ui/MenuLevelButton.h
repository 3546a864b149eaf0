#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIText.h"
#include "ui/MenuLevelButtonState.h"

class MenuLevelButtonsGroup;

// One numbered button of a level grid. Its look per state is two designer-set parts: the
// objects shown only for a completed level and the one shown only for a locked level.
class MenuLevelButton : public Component {
public:
    std::vector<Ref<GameObject>> completedGroup;
    Ref<GameObject> lockedGroup;
    Ref<UIText> levelIDText;
    Ref<MenuLevelButtonsGroup> manager;
    MenuLevelButtonState state = MenuLevelButtonState::locked;
    int levelID = 0;    // 0-based; the button shows levelID + 1
    int levelType = 0;  // 0 parkour, 1 killer

    template <class V>
    void Fields(V& v) {
        v("completedGroup", completedGroup);
        v("lockedGroup", lockedGroup);
        v("levelIDText", levelIDText);
        v("manager", manager);
        v("state", state);
        v("levelID", levelID);
        v("levelType", levelType);
    }

    // Bound to the button: asks the menu to play this level (a locked one stays put).
    void HandleClick();
    // Writes `id` in decimal into the number label.
    void SetLevelID(int id);
    void SetState(MenuLevelButtonState newState);
    void SetLocked();
    void SetUnlocked();
    void SetCompleted();

private:
    void ShowParts(bool completed, bool locked);
};
