#pragma once

// An object that returns to its start state when the level restarts without leaving the
// scene (map events, grab points, ziplines).
class ILevelRestartable {
public:
    virtual ~ILevelRestartable() = default;
    virtual void OnLevelRestart() = 0;
};
