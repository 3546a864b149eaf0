#include "editor/EditorResultCanvas.h"

#include "platform/core/GameObject.h"

void EditorResultCanvas::Hide() {
    for (const Ref<GameObject>& group :
         {killerWinGroup, killerLoseGroup, parkourWinGroup, parkourLoseGroup})
        if (group) group->SetActive(false);
}
