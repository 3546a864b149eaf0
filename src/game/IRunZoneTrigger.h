#pragma once

// The scene's run zone, put back to its start on a soft restart.
class IRunZoneTrigger {
public:
    virtual ~IRunZoneTrigger() = default;
    virtual void LevelReset() = 0;
};
