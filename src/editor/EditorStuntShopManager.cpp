/*
 * Switches the tutorial object off whichever value is passed in.
 */
#include "editor/EditorStuntShopManager.h"

#include "platform/core/GameObject.h"

void EditorStuntShopManager::ActiveTut(bool) {
    if (Tutorial) Tutorial->SetActive(false);
}
