#pragma once

struct GrabLimb;
class Rigidbody;

// The level editor's grab listener, told by EditorStickmanPhysicsController only.
class IEditorGrabListener {
public:
    virtual ~IEditorGrabListener() = default;
    virtual void OnGrab(GrabLimb& grabLimb, Rigidbody* connectionRb) = 0;
    virtual void OnUngrab(GrabLimb& grabLimb) = 0;
};
