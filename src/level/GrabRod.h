#pragma once

#include "level/Grab.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/Layers.h"

struct Collision;

// On a grab point's rod: a touch by a body of touchMask frees the rod.
class GrabRod : public Component {
public:
    Ref<Grab> grab;
    LayerMask touchMask;

    template <class V>
    void Fields(V& v) {
        v("grab", grab);
        v("touchMask", touchMask);
    }

    void OnCollisionEnter(const Collision& collision) override;
};
