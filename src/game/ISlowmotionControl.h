#pragma once

// Stops a running slow motion before a scene change (implemented by the slow-motion manager,
// which lives above this folder).
class ISlowmotionControl {
public:
    virtual ~ISlowmotionControl() = default;
    // Ends a running slow motion at once and puts the time scale back to 1; nothing when none
    // runs.
    virtual void StopSlowmotion() = 0;
};
