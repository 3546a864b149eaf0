/*
 * Switches off the win and lose groups of both modes, or just the two next-level buttons.
 * References that are not set are skipped, so a screen may carry only some of them.
 */
#include "editor/EditorResultCanvas.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

void EditorResultCanvas::Hide() {
    for (const Ref<GameObject>& group :
         {killerWinGroup, killerLoseGroup, parkourWinGroup, parkourLoseGroup})
        if (group) group->SetActive(false);
}

void EditorResultCanvas::HideNextLevelButtons() {
    for (const Ref<Button>& next : {parkourNextLevelButton, killerNextLevelButton})
        if (next) next->gameObject()->SetActive(false);
}
