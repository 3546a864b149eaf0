#pragma once

#include "editor/EditorCameraFollow.h"
#include "editor/EditorRunZoneTrigger.h"
#include "editor/EditorState.h"
#include "editor/EditorStickmanPlayer.h"
#include "editor/WorldMap.h"
#include "game/GameControllerBase.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// The level editor's controller: a parkour-like test play of the open world, with lives and
// restarts but no level table, no rewards and no unlocking. Lives, level number, weapon use
// and mode are the values set on the scene object.
//
// Each world carries its own figure, camera and run zone; the controller always takes those
// of the world that is open, never those of a world opened before. Every switch to test play
// starts a fresh attempt: result, state, figure and display reset, live items rebuilt.
class EditorControllerBase : public GameControllerBase {
public:
    // The scene's first editor controller; looked up again whenever the stored one has gone.
    static EditorControllerBase* instance();

    template <class V>
    void Fields(V& v) {
        GameControllerBase::Fields(v);
        v("playerLifesCount", playerLifesCount);
        v("levelID", levelID);
        v("gameType", gameType);
    }

    IRunZoneTrigger* runZoneTrigger() override;
    ILevelPlayer* stickmanPlayer() override;
    // The open world's figure, camera and run zone (null when there is none, or no world is
    // open).
    EditorStickmanPlayer* editorPlayer();
    EditorCameraFollow* editorCamera();
    EditorRunZoneTrigger* editorRunZone();

    void Awake() override;
    void Start() override {}
    void OnDestroy() override;
    void RestartLevel() override;
    bool CurrentLevelIsLast() override { return true; }
    void SkipLevel() override {}
    void NextLevel() override {}
    void GotoMainMenu() override {}
    void RestartLevelHard() override {}
    void OnPlayerDeath() override {}
    void OnEnemyDeath(IEnemyFigure*) override {}
    void ReachFinish() override {}

    // The editor switched between editing and test play.
    void OnEditorStateChanged(EditorState state);

protected:
    // The root the test-play objects are looked up under: the open world, or the whole scene
    // when the scene has no world list (a bare test scene).
    Transform* LookupRoot() const;

private:
    void BeginTestPlay();
    // Drops the cached objects when the open world changed since they were found.
    void ForgetOtherWorld();

    Ref<WorldMap> lookedUpIn_;
    Ref<EditorStickmanPlayer> player_;
    Ref<EditorCameraFollow> camera_;
    Ref<EditorRunZoneTrigger> runZone_;
    bool listening_ = false;
    static inline Ref<EditorControllerBase> instance_;
};
