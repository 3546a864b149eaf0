#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

// Keeps one body turned to `angle` with a pair of opposite forces above and below it, and
// lifts it a little: a scene piece for props that should stay upright.
class ActiveRagdoll : public Component {
public:
    Ref<Rigidbody> rigidbody;
    bool keepUpright = true;
    float uprightForce = 10.0f;           // N
    float uprightOffset = 1.45f;          // m
    float additionalUpwardForce = 10.0f;  // N
    float angle = 90.0f;                  // degrees

    void Awake() override;
    void FixedUpdate() override;

    // One step of upright keeping on `body`: (0, uprightForce + upwardForce) at its local
    // point (0, offset) and (0, -uprightForce + upwardForce) at (0, -offset), both points
    // turned by `angle` degrees about the body's own position. Shared with the figure's assist.
    static void AddUprightForces(Rigidbody& body, float angle, float uprightForce,
                                 float upwardForce, float offset);

    template <class V>
    void Fields(V& v) {
        v("keepUpright", keepUpright);
        v("uprightForce", uprightForce);
        v("uprightOffset", uprightOffset);
        v("additionalUpwardForce", additionalUpwardForce);
        v("angle", angle);
    }
};
