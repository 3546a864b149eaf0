/*
 * Takes the lives animation's mode from the editor controller, or none without one.
 */
#include "editor/EditorInfoBar.h"

#include "editor/EditorControllerBase.h"

GameType EditorInfoBar::LifesReductionType() const {
    EditorControllerBase* controller = EditorControllerBase::instance();
    return controller ? controller->GetGameType() : GameType::none;
}
