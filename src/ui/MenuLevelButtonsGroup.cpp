/*
 * Builds a grid of level buttons and copies the stored progress into them. A button's place in the
 * sorting group's list is its level ID, its progress key and its grid cell at once, so the list
 * must stay in level order. Clicks come up from a button through HandleButtonClick and go on to
 * the canvas, which does the loading.
 */
#include "ui/MenuLevelButtonsGroup.h"

#include <vector>

#include "game/SerializedGameData.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/MenuCanvas.h"
#include "ui/MenuLevelButton.h"

namespace {

// A type other than killer is taken as parkour, here and in ButtonName.
std::string ProgressKey(int levelType, int levelID) {
    return levelType == SerializedGameData::killerLevelType
               ? SerializedGameData::GetKillerFormat(levelID)
               : SerializedGameData::GetParkourFormat(levelID);
}

// Writes only over a locked value, so a first level already completed keeps its state. A missing
// key reads as 0, which is the locked state's number.
void UnlockFirstLevel(const std::string& key) {
    if (PlayerPrefs::GetInt(key, 0) == SerializedGameData::lockedLevel)
        PlayerPrefs::SetInt(key, SerializedGameData::unlockedLevel);
}

}  // namespace

std::string MenuLevelButtonsGroup::ButtonName(int levelType, int number) {
    const char* prefix =
        levelType == SerializedGameData::killerLevelType ? "KillerLevel_" : "ParkourLevel_";
    return prefix + std::to_string(number);
}

void MenuLevelButtonsGroup::UpdateButtonStates() {
    // Both types are opened whichever grid this is, so the other grid's first level does not
    // depend on that grid having been shown.
    UnlockFirstLevel(SerializedGameData::GetKillerFormat(0));
    UnlockFirstLevel(SerializedGameData::GetParkourFormat(0));
    if (!group) {
        Log::Warning("MenuLevelButtonsGroup on \"" + gameObject()->name() +
                     "\" has no sorting group: no buttons to show the progress on");
    } else {
        for (std::size_t i = 0; i < group->buttons.size(); ++i) {
            RectTransform* rect = group->buttons[i].get();
            MenuLevelButton* button = rect ? rect->GetComponent<MenuLevelButton>() : nullptr;
            // An empty entry or one without a level button is skipped but still uses up its index,
            // so the buttons after it keep their own levels.
            if (!button) continue;
            // With builtLevelsCount 3, buttons 0 to 2 read their progress and those from 3 on are
            // locked without a look at the store.
            if (!IsBuilt(static_cast<int>(i))) {
                button->SetState(MenuLevelButtonState::locked);
                continue;
            }
            switch (PlayerPrefs::GetInt(ProgressKey(levelType, static_cast<int>(i)), 0)) {
                case SerializedGameData::completedLevel:
                    button->SetState(MenuLevelButtonState::completed);
                    break;
                case SerializedGameData::unlockedLevel:
                    button->SetState(MenuLevelButtonState::unlocked);
                    break;
                case SerializedGameData::lockedLevel:
                    button->SetState(MenuLevelButtonState::locked);
                    break;
                default:
                    break;
            }
        }
    }
    // Saves even when the sorting group is missing, since the first levels may have been unlocked
    // above.
    PlayerPrefs::Save();
}

void MenuLevelButtonsGroup::HandleButtonClick(int levelID, int type) {
    // The canvas checks the stored progress but not whether the level is built, so that is settled
    // here before the click goes on.
    if (!IsBuilt(levelID)) return;
    if (MenuCanvas* menu = menuCanvas.get()) menu->HandleButtonClick(levelID, type);
}

// The references are checked before anything is removed, so a grid with one missing keeps its
// present buttons.
void MenuLevelButtonsGroup::CreateButtons() {
    if (!contentRoot || !buttonPrefab || !group) {
        Log::Error("MenuLevelButtonsGroup on \"" + gameObject()->name() +
                   "\" needs contentRoot, buttonPrefab and group to build its buttons");
        return;
    }
    ClearExistingButtons();
    for (int i = 0; i < buttonsCount; ++i) {
        GameObject* copy = Instantiate(buttonPrefab.get(), contentRoot->transform());
        if (!copy) return;
        // Names and labels count from 1, level IDs from 0: the first parkour copy is
        // "ParkourLevel_1", shows 1 and plays level 0.
        copy->setName(ButtonName(levelType, i + 1));
        copy->SetActive(true);
        if (MenuLevelButton* button = copy->GetComponent<MenuLevelButton>()) {
            button->levelID = i;
            button->levelType = levelType;
            button->manager = this;
            button->SetLevelID(i + 1);
        }
        // Added in loop order even when the copy has no MenuLevelButton, which keeps list index
        // and level ID equal.
        group->buttons.push_back(copy->GetComponent<RectTransform>());
    }
    UpdateButtonsPositions();
}

void MenuLevelButtonsGroup::ClearExistingButtons() {
    if (group) group->buttons.clear();
    if (!contentRoot) return;
    Transform* root = contentRoot->transform();
    // The children are gathered first because DestroyImmediate shrinks the child list at once;
    // destroying inside the index loop would skip every second child.
    std::vector<GameObject*> children;
    for (int i = 0; i < root->childCount(); ++i)
        children.push_back(root->GetChild(i)->gameObject());
    for (GameObject* child : children) DestroyImmediate(child);
}

void MenuLevelButtonsGroup::UpdateButtonsPositions() {
    if (!group) return;
    for (std::size_t i = 0; i < group->buttons.size(); ++i)
        SetSortedPosition(static_cast<int>(i), group->buttons[i].get());
}

// Without a position the button stays where it was, and the error is logged once for each button
// placed.
void MenuLevelButtonsGroup::SetSortedPosition(int ind, RectTransform* button) {
    if (!button || !group) return;
    std::optional<glm::vec2> position = group->SortedPosition(ind);
    if (!position) {
        Log::Error("MenuButtonSortingGroup on \"" + group->gameObject()->name() + "\": rawLength " +
                   std::to_string(group->rawLength) + " is not positive");
        return;
    }
    button->setAnchoredPosition(*position);
}
