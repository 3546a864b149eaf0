#pragma once

// Fixed facts about one ragdoll limb.
struct StickmanPhysicsLimbInfo {
    // Given to the limb's body each time the ragdoll is switched on, kg.
    float defaultLimbMass = 1.0f;
};
