#pragma once

#include "editor/EditorControllerBase.h"

// The editor's parkour test play: won at the world's finish, lost when the figure dies.
class ParkourEditorGC : public EditorControllerBase {
public:
    void Awake() override;
    void Start() override;
    GameType GetGameType() override { return GameType::parkour; }
    bool CurrentLevelIsLast() override { return levelID > 18; }
    void OnPlayerDeath() override;
    void ReachFinish() override;
    void SkipLevel() override {}
    void GotoMainMenu() override;
    void RestartLevelHard() override;
    void RestartLevel() override;

    void OnStartMotion() {}
    void OnLose() {}
};
