/*
 * Remembers one water trigger and, on each physics step until that trigger is left, pushes the
 * body against gravity at its buoyancy point with the strength BuoyancyLift gives. The trigger
 * callbacks set the water and the flag, and FixedUpdate acts on them.
 */
#include "level/Buoyancy.h"

#include "level/BuoyancyLift.h"
#include "level/WaterTag.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

void Buoyancy::Start() {
    if (Rigidbody* rb = GetComponent<Rigidbody>()) rb->setCenterOfMass(centerOfMass);
    center = -centerOfMass;
}

void Buoyancy::OnTriggerStay(Collider& other) {
    // Other water is ignored while one is held. As this runs on every step of contact, overlapping
    // water is taken up soon after the first is left.
    if (currentWaterTransform || !WaterTag::IsWater(*other.gameObject())) return;
    currentWaterTransform = other.transform();
    triggered = true;
}

void Buoyancy::OnTriggerExit(Collider& other) {
    if (!currentWaterTransform || other.transform() != currentWaterTransform.get()) return;
    triggered = false;
    currentWaterTransform = nullptr;
}

void Buoyancy::FixedUpdate() {
    Transform* water = currentWaterTransform.get();
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!triggered || !water || !rb) return;
    glm::vec3 p = transform()->position();
    glm::vec3 c = transform()->TransformDirection(center);
    float y = p.y + c.y;
    float h = water->localScale().y;
    BuoyancyLift::GuardSinking(sinking);
    // The top is taken as half the y scale above the origin, which fits a shape one unit high:
    // origin 1 and scale 4 put the surface at 3.
    float surface = water->position().y + h * 0.5f;
    float k = BuoyancyLift::Factor(factor, sinking, damper, y, surface, rb->velocity().y);
    if (k == 0.0f) return;
    rb->AddForceAtPosition(-Physics::gravity() * k, {p.x + c.x, y, p.z + c.z});
}
