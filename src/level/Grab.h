#pragma once

#include "game/ILevelGrabPoint.h"
#include "game/ILevelRestartable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "stickman/IGrabListener.h"
#include "stickman/TransformState.h"

// A grab point whose rod hangs frozen until the figure grabs it (or, if wanted, touches it),
// then moves freely under physics. A restart freezes it again where it started.
class Grab : public Component,
             public IGrabListener,
             public ILevelRestartable,
             public ILevelGrabPoint {
public:
    Ref<Rigidbody> rodRb;
    Ref<Collider> rodCollider;
    bool waitForGrab = true;
    bool waitForPlayerTouch = true;
    bool resetToStart = true;
    TransformState grabRodState;  // the rod's local layout at the first frame

    template <class V>
    void Fields(V& v) {
        v("rodRb", rodRb);
        v("rodCollider", rodCollider);
        v("waitForGrab", waitForGrab);
        v("waitForPlayerTouch", waitForPlayerTouch);
        v("resetToStart", resetToStart);
    }

    void Start() override;
    void OnGrab(GrabLimb& grabLimb, Rigidbody* connectionRb) override;
    void OnUngrab(GrabLimb& grabLimb) override;
    void OnPlayerTouch();
    void OnLevelRestart() override;
};
