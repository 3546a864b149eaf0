/*
 * Uncovers the editor scene when it starts and leads back to the menu, ending effects and event
 * subscriptions that could outlast the scene before the change begins.
 */
#include "editor/EditorController.h"

#include "game/GameEvents.h"
#include "game/SceneTransitionCanvas.h"
#include "game/UIFader.h"
#include "platform/scene/SceneManager.h"
#include "player/SlowmotionManager.h"

void EditorController::Start() {
    if (SceneTransitionCanvas* cover = SceneTransitionCanvas::existing())
        cover->DisableTransition();
}

void EditorController::OnBackButtonPressed() {
    if (UIFader* fader = UIFader::instance()) fader->StopFade();
    if (SlowmotionManager* slow = SlowmotionManager::instance()) slow->StopSlowmotion();
    GameEvents::UnregisterAllEvents();
    if (SceneTransitionCanvas* cover = SceneTransitionCanvas::instance()) {
        // The return keeps the plain load below from requesting the menu a second time.
        cover->LoadScene("menu");
        return;
    }
    SceneManager::LoadScene("menu");
}
