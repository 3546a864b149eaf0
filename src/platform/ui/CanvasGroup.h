#pragma once

#include "platform/core/Component.h"
#include "platform/scene/FieldCodec.h"

// Sets the alpha and the interaction of a whole branch of a canvas at once: every graphic
// under it is drawn with its alpha multiplied by the groups above it, and with
// `blocksRaycasts` off the branch lets pointer events through to what lies beneath.
class CanvasGroup : public Component {
public:
    template <class V>
    void Fields(V& v) {
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
        v("ignoreParentGroups", ignoreParentGroups);
        v("fadeAsOne", fadeAsOne);
    }

    // 0..1, multiplying the alpha of everything under the group.
    float alpha = 1.0f;
    // Off: buttons and fields under the group ignore presses.
    bool interactable = true;
    // Off: the group's graphics are not hit by the pointer.
    bool blocksRaycasts = true;
    // On: the groups above this one do not apply under it.
    bool ignoreParentGroups = false;
    // On: while the branch is see-through (its alpha with the groups above it below 1), it
    // is drawn opaque once and the picture faded as a whole, so parts that overlap (a
    // figure's limbs at their joints) do not show their overlaps darker.
    bool fadeAsOne = false;
};
