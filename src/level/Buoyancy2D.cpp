/*
 * Lifts a 2D body in two stages. The trigger callbacks choose the current water, then each physics
 * step tests the body's position against the water's meshes, works out the surface height and
 * pushes at the buoyancy point. Start has to run first, since it looks up the body and derives the
 * buoyancy point from the centre of mass.
 */
#include "level/Buoyancy2D.h"

#include <limits>

#include "level/BuoyancyLift.h"
#include "level/WaterTag.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/MeshFilter.h"

void Buoyancy2D::Start() {
    rigidbody2d = GetComponent<Rigidbody2D>();
    if (rigidbody2d) rigidbody2d->setCenterOfMass({centerOfMass.x, centerOfMass.y});
    center = -centerOfMass;
}

void Buoyancy2D::OnTriggerEnter2D(Collider2D& other) {
    if (currentWaterTransform || !WaterTag::IsWater(*other.gameObject())) return;
    currentWaterTransform = other.transform();
}

void Buoyancy2D::OnTriggerExit2D(Collider2D& other) {
    if (currentWaterTransform && other.transform() == currentWaterTransform.get())
        currentWaterTransform = nullptr;
}

bool Buoyancy2D::InsideDrawnWater(const Transform& water, const glm::vec2& position) {
    // The box starts inside out, so the first vertex sets both corners, and water without vertices
    // contains no position at all.
    glm::vec2 lo(std::numeric_limits<float>::infinity());
    glm::vec2 hi(-std::numeric_limits<float>::infinity());
    for (MeshFilter* filter : water.gameObject()->GetComponentsInChildren<MeshFilter>()) {
        for (const glm::vec3& v : filter->mesh().vertices) {
            glm::vec2 w(filter->transform()->TransformPoint(v));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
    }
    return position.x >= lo.x && position.x <= hi.x && position.y >= lo.y && position.y <= hi.y;
}

void Buoyancy2D::FixedUpdate() {
    Transform* water = currentWaterTransform.get();
    glm::vec2 p(transform()->position());
    if (!water || !InsideDrawnWater(*water, p)) {
        triggered = false;
        return;
    }
    triggered = true;
    // The flag above follows the water test even for an object that has no body to push.
    if (!rigidbody2d) return;
    glm::vec2 c(transform()->TransformDirection(center));
    float y = p.y + c.y;
    // This is the full height and is halved below: a y scale of 2 gives 5, so the surface lies 2.5
    // above the water's origin.
    float a = water->localScale().y * 2.5f;
    if (raycastingDetection) {
        RaycastHit2D hit =
            Physics2D::Raycast(p, {0.0f, 1.0f}, Physics::kInfinity, buoyancyDetectionLayers);
        bool waterAbove = hit.collider && hit.collider->gameObject()->name() == WaterTag::kName;
        // Doubling cancels the halving below, so the surface lands on the hit point: origin 1 and
        // a hit at 4 give 6, then 1 + 3 = 4. Without water above, the surface falls back to the
        // origin's height.
        a = waterAbove ? (hit.point.y - water->position().y) * 2.0f : 0.0f;
    }
    BuoyancyLift::GuardSinking(sinking);
    float surface = water->position().y + a * 0.5f;
    float k = BuoyancyLift::Factor(factor, sinking, damper, y, surface, rigidbody2d->velocity().y);
    if (k == 0.0f) return;
    rigidbody2d->AddForceAtPosition(-Physics2D::gravity() * k, {p.x + c.x, y});
}
