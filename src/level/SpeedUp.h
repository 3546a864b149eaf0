#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Layers.h"

// A strip that pushes every body of `forceMask` inside its box along its own right axis each
// physics step (a figure limb by limb), with a row of arrows lit one after another.
class SpeedUp : public Component {
public:
    float force = 0.0f;
    ForceMode forceMode = ForceMode::acceleration;
    LayerMask forceMask;
    int arrowsCount = 4;
    float arrowsSpacing = 0.75f;
    Ref<BoxCollider> zoneCollider;
    std::vector<Ref<SpriteRenderer>> arrows;
    Ref<GameObject> arrowPrefab;
    Ref<Transform> arrowsHolder;
    Color arrowColor1;
    Color arrowColor2;
    float animationSpeed = 0.2f;        // s each arrow stays lit
    float animationRepeatDelay = 1.0f;  // s between two sweeps
    RoutineHandle animationCoroutine = 0;
    Ref<Transform> t;

    template <class V>
    void Fields(V& v) {
        v("force", force);
        v("forceMode", forceMode);
        v("forceMask", forceMask);
        v("arrowsCount", arrowsCount);
        v("arrowsSpacing", arrowsSpacing);
        v("zoneCollider", zoneCollider);
        v("arrows", arrows);
        v("arrowPrefab", arrowPrefab);
        v("arrowsHolder", arrowsHolder);
        v("arrowColor1", arrowColor1);
        v("arrowColor2", arrowColor2);
        v("animationSpeed", animationSpeed);
        v("animationRepeatDelay", animationRepeatDelay);
    }

    void Start() override;
    void FixedUpdate() override;

    // How many arrows the sweep lights: arrowsCount, but never more than there are.
    int AnimatedArrowsCount() const;

private:
    Routine ArrowsAnimation();
    void Paint(int arrow, Color color);
};
