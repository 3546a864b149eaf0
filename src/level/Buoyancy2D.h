#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Layers.h"

class Collider2D;

// Buoyancy for a body of the flat physics world. The water is current from the first 2D
// water trigger entered until it is left, and lifts only while the body is inside what the
// water draws. The surface comes from the water's height, or from a ray cast up to a
// collider named "Water" when raycastingDetection is set.
class Buoyancy2D : public Component {
public:
    glm::vec3 center{0.0f};
    Ref<Transform> currentWaterTransform;
    bool triggered = false;
    glm::vec3 buoyancy{0.0f};
    glm::vec3 point{0.0f};
    Ref<Rigidbody2D> rigidbody2d;
    float factor = 0.7f;
    float damper = 0.3f;
    float sinking = 0.07f;
    glm::vec3 centerOfMass{0.0f};  // x and y used
    bool raycastingDetection = false;
    LayerMask buoyancyDetectionLayers;

    template <class V>
    void Fields(V& v) {
        v("center", center);
        v("currentWaterTransform", currentWaterTransform);
        v("triggered", triggered);
        v("buoyancy", buoyancy);
        v("point", point);
        v("rigidbody2d", rigidbody2d);
        v("factor", factor);
        v("damper", damper);
        v("sinking", sinking);
        v("centerOfMass", centerOfMass);
        v("raycastingDetection", raycastingDetection);
        v("buoyancyDetectionLayers", buoyancyDetectionLayers);
    }

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

private:
    // Whether `position` lies inside the drawn extent of the water (its meshes), in x and y.
    static bool InsideDrawnWater(const Transform& water, const glm::vec2& position);
};
