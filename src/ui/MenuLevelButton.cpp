/*
 * Passes a click up to the owning grid and turns a level state into the parts of the button that
 * are active. The three looks go through ShowParts, which sets both kinds of part on every call,
 * so nothing of the former look remains.
 */
#include "ui/MenuLevelButton.h"

#include <string>

#include "ui/MenuLevelButtonsGroup.h"

void MenuLevelButton::HandleClick() {
    if (MenuLevelButtonsGroup* group = manager.get()) group->HandleButtonClick(levelID, levelType);
}

// Changes the label and not the levelID field that a click passes on; the grid hands in levelID +
// 1 here.
void MenuLevelButton::SetLevelID(int id) {
    if (UIText* text = levelIDText.get()) text->setText(std::to_string(id));
}

void MenuLevelButton::SetState(MenuLevelButtonState newState) {
    state = newState;
    switch (newState) {
        case MenuLevelButtonState::locked:
            SetLocked();
            break;
        case MenuLevelButtonState::unlocked:
            SetUnlocked();
            break;
        case MenuLevelButtonState::completed:
            SetCompleted();
            break;
    }
}

// This and the next two change the look alone; `state` is written in SetState, and the menu's
// choice of the newest level reads that field.
void MenuLevelButton::SetLocked() {
    ShowParts(false, true);
}

void MenuLevelButton::SetUnlocked() {
    ShowParts(false, false);
}

void MenuLevelButton::SetCompleted() {
    ShowParts(true, false);
}

void MenuLevelButton::ShowParts(bool completed, bool locked) {
    for (const Ref<GameObject>& part : completedGroup)
        if (part) part->SetActive(completed);
    if (lockedGroup) lockedGroup->SetActive(locked);
}
