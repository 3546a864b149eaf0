#pragma once

#include "stickman/StickmanPhysicsController.h"

// The level editor's ragdoll controller: it tells the editor's grab listeners instead of the
// game's, and plays joint strengths through the physics animation.
class EditorStickmanPhysicsController : public StickmanPhysicsController {
public:
    void ApplyJointsFrequency() override;

protected:
    void NotifyGrab(GameObject* grabbed, GrabLimb& grabLimb, Rigidbody* connectionRb) override;
    void NotifyUngrab(Transform* released, GrabLimb& grabLimb) override;
};
