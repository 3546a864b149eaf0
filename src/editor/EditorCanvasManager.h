#pragma once

#include "editor/EditorState.h"
#include "ui/CanvasManager.h"

// The editor's display hub: shown only in test play, and the lives of the editor controller.
class EditorCanvasManager : public CanvasManager {
public:
    // The scene's editor display, or null.
    static EditorCanvasManager* instance();

    void Start() override;
    void OnDestroy() override;
    // Puts the result screen of an earlier test play away.
    void HideGameResult();
    void ShowGameResult(GameResult result, GameType type) override;
    void OnEditorStateChanged(EditorState state);

private:
    bool listening_ = false;
};
