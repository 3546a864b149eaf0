#pragma once

// Marks a scene object as a grab point for the restart sweep: on a soft restart the level
// controller calls OnLevelRestart on the first ILevelRestartable component of every object
// that carries one of these, before it does the same for ziplines (ILevelZipline).
class ILevelGrabPoint {
public:
    virtual ~ILevelGrabPoint() = default;
};
