#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "ui/MenuButtonSortingGroup.h"

class MenuCanvas;

// The grid of one level type in the menu. Its buttons are built by the designer
// (CreateButtons) and stored with the scene; at run time the grid only reads the level
// progress into them.
class MenuLevelButtonsGroup : public Component {
public:
    Ref<MenuCanvas> menuCanvas;
    Ref<MenuButtonSortingGroup> group;
    Ref<GameObject> buttonPrefab;  // the level button copied for each level
    int buttonsCount = 0;
    int levelType = 0;  // 0 parkour, 1 killer
    Ref<RectTransform> contentRoot;
    // Levels from this number on have no scene yet: their buttons stay locked whatever is
    // stored, and pressing one does nothing. Negative: every level is built.
    int builtLevelsCount = -1;

    template <class V>
    void Fields(V& v) {
        v("menuCanvas", menuCanvas);
        v("group", group);
        v("buttonPrefab", buttonPrefab);
        v("buttonsCount", buttonsCount);
        v("levelType", levelType);
        v("contentRoot", contentRoot);
        v("builtLevelsCount", builtLevelsCount);
    }

    bool IsBuilt(int levelID) const { return builtLevelsCount < 0 || levelID < builtLevelsCount; }

    // Makes the first level of both types playable (stored, when still locked), shows each
    // button's stored state and saves. A stored value that is no state leaves its button as
    // it is.
    void UpdateButtonStates();
    void HandleButtonClick(int levelID, int type);

    // Replaces the buttons under contentRoot by buttonsCount copies of buttonPrefab,
    // numbered from 1 and placed in the grid.
    void CreateButtons();
    // Removes every object under contentRoot at once, and forgets the grid's buttons.
    void ClearExistingButtons();
    void UpdateButtonsPositions();
    void SetSortedPosition(int ind, RectTransform* button);

    // The name of the button that shows `number`, so that a replay can press it.
    static std::string ButtonName(int levelType, int number);
};
