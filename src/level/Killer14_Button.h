#pragma once

#include "game/ILevelRestartable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"
#include "stickman/IGrabListener.h"
#include "stickman/TransformInfo.h"

// A grab handle: the first hand that takes hold of it drops its two bodies.
class Killer14_Button : public Component, public IGrabListener, public ILevelRestartable {
public:
    Ref<Rigidbody> rb1;
    Ref<Rigidbody> rb2;

    template <class V>
    void Fields(V& v) {
        v("rb1", rb1);
        v("rb2", rb2);
    }

    void Start() override;
    void OnGrab(GrabLimb& grabLimb, Rigidbody* connectionRb) override;
    void OnUngrab(GrabLimb&) override {}
    // Both bodies frozen again where they started.
    void OnLevelRestart() override;

private:
    TransformInfo start1_;
    TransformInfo start2_;
};
