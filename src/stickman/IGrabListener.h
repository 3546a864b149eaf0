#pragma once

struct GrabLimb;
class Rigidbody;

// Told when a figure's hand takes hold of its object (or of a child of it) and lets go.
class IGrabListener {
public:
    virtual ~IGrabListener() = default;
    // `connectionRb` is the body the new grab joint holds.
    virtual void OnGrab(GrabLimb& grabLimb, Rigidbody* connectionRb) = 0;
    virtual void OnUngrab(GrabLimb& grabLimb) = 0;
};
