#pragma once

#include "level/Ressort.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/Layers.h"

struct Collision;

// On the spring's platform body: a body of the player's layers landing on it starts a throw.
class RessortPlatform : public Component {
public:
    Ref<Ressort> ressortRoot;
    LayerMask playerMask;

    template <class V>
    void Fields(V& v) {
        v("ressortRoot", ressortRoot);
        v("playerMask", playerMask);
    }

    void OnCollisionEnter(const Collision& collision) override;
};
