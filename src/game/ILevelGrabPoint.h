#pragma once

// Marks a scene object as a grab point for the restart sweep: on a soft restart the level
// controller restarts the ILevelRestartable components of these objects first, then those of
// ziplines (ILevelZipline), then every other one in the scene.
class ILevelGrabPoint {
public:
    virtual ~ILevelGrabPoint() = default;
};
