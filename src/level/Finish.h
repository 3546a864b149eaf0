#pragma once

#include "platform/core/Component.h"
#include "platform/scene/Layers.h"

class Collider;
struct Collision;

// The goal of a parkour level: the player's figure touching it reports the finish to the
// level controller. Killer levels have no finish, so it removes itself there.
class Finish : public Component {
public:
    LayerMask playerMask;

    template <class V>
    void Fields(V& v) {
        v("playerMask", playerMask);
    }

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

    // Also a target for designers' bound calls.
    void ReachFinish();

private:
    void Touched(const GameObject* other);
};
