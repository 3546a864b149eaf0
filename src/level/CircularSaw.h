#pragma once

#include "platform/core/Component.h"

struct Collision;

// A spinning saw: whatever touches it is slowed to half its speed (at most 2 units per
// second) on every contact step, and a figure's limb in contact is cut by `damage` per second.
class CircularSaw : public Component {
public:
    float startVolume = 1.0f;
    float damage = 0.0f;  // per second of contact
    float magnetForce = 100.0f;

    // Fastest a body leaves a contact step with the saw, units per second.
    static constexpr float maxSpeedInContact = 2.0f;

    template <class V>
    void Fields(V& v) {
        v("startVolume", startVolume);
        v("damage", damage);
        v("magnetForce", magnetForce);
    }

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;

private:
    void Cut(const Collision& collision);
};
