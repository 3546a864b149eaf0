#pragma once

#include "editor/EditorState.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

// The root of one world: its items and its test-play objects (figure, finish, camera and
// play canvas) live under it. The camera and the play canvas are on only in test play.
class WorldMap : public Component {
public:
    Ref<Camera> worldCamera;
    Ref<GameObject> inGameCanvas;
    EditorState currentState = EditorState::LevelEditor;

    template <class V>
    void Fields(V& v) {
        v("worldCamera", worldCamera);
        v("inGameCanvas", inGameCanvas);
    }

    void Start() override;
    void OnDestroy() override;
    void ChangeState(EditorState state);
    void ChangeToEditorState();
    bool IsState(EditorState state) const { return currentState == state; }
    // Whether its saved items have been given holders in this scene.
    bool filled = false;

private:
    bool listening_ = false;
};
