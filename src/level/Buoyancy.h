#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/scene/FieldCodec.h"

class Collider;

// Lifts a body of the main physics world while it is inside a water trigger (a trigger whose
// tag or object name is "Water"): the deeper below the water's top, the stronger, against
// gravity, whatever the body's mass.
class Buoyancy : public Component {
public:
    glm::vec3 center{0.0f};  // buoyancy point, body-local; -centerOfMass from the first frame
    Ref<Transform> currentWaterTransform;
    bool triggered = false;
    glm::vec3 buoyancy{0.0f};
    glm::vec3 point{0.0f};
    float factor = 0.7f;
    float damper = 0.3f;
    float sinking = 0.6f;  // m of depth per unit of extra lift
    glm::vec3 centerOfMass{0.0f};

    template <class V>
    void Fields(V& v) {
        v("center", center);
        v("currentWaterTransform", currentWaterTransform);
        v("triggered", triggered);
        v("buoyancy", buoyancy);
        v("point", point);
        v("factor", factor);
        v("damper", damper);
        v("sinking", sinking);
        v("centerOfMass", centerOfMass);
    }

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};
