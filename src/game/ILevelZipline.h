#pragma once

// Marks a scene object as a zipline for the restart sweep; ziplines restart after grab
// points (see ILevelGrabPoint).
class ILevelZipline {
public:
    virtual ~ILevelZipline() = default;
};
