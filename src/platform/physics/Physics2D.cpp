/*
 * Runs queries and settings against the flat world, separate from the one behind Physics, so
 * nothing found here is a main-world collider. Input is already two-dimensional and angles arrive
 * in degrees, converted to radians for Box2D. With no physics system, setters do nothing and
 * queries return a default hit, null or an empty list.
 */
#include "platform/physics/Physics2D.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
PhysicsWorld* FlatWorld() {
    PhysicsSystem* system = PhysicsSystem::instance();
    return system ? &system->flatWorld() : nullptr;
}
}  // namespace

glm::vec2 Physics2D::gravity() {
    PhysicsWorld* w = FlatWorld();
    return w ? w->gravity() : glm::vec2(0.0f, -9.81f);
}

void Physics2D::setGravity(const glm::vec2& g) {
    if (PhysicsWorld* w = FlatWorld()) w->setGravity(g);
}

RaycastHit2D Physics2D::Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance,
                                LayerMask mask) {
    RaycastHit2D hit;
    PhysicsWorld* w = FlatWorld();
    float length = glm::length(direction);
    // Refuses a zero direction before the division by length below, and NaN along with it.
    if (!w || !(length > 0.0f) || !(distance > 0.0f)) return hit;
    float reach = std::isfinite(distance) ? distance : 1.0e5f;
    b2Vec2 from = ToB2(origin);
    b2Vec2 to = ToB2(origin + direction * (reach / length));
    auto hits = w->Raycast(from, to, mask.value, false);
    if (hits.empty()) return hit;
    hit.point = ToVec2(hits.front().point);
    hit.normal = ToVec2(hits.front().normal);
    hit.fraction = hits.front().fraction;
    // The segment was built exactly reach metres long, so the fraction scales straight to metres:
    // 0.5 with a reach of 8 gives 4 m.
    hit.distance = hit.fraction * reach;
    hit.collider = static_cast<Collider2D*>(hits.front().collider);
    return hit;
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(const glm::vec2& point, const glm::vec2& size,
                                                  float angle, LayerMask mask) {
    std::vector<Collider2D*> result;
    PhysicsWorld* w = FlatWorld();
    // Size is the full box while SetAsBox wants half sizes: (2, 1) becomes 1 and 0.5.
    float hx = 0.5f * std::fabs(size.x), hy = 0.5f * std::fabs(size.y);
    if (!w || !(hx > 0.0f) || !(hy > 0.0f)) return result;
    b2PolygonShape box;
    box.SetAsBox(hx, hy);
    b2Transform at(ToB2(point), b2Rot(angle * Mathf::Deg2Rad));
    for (ColliderBase* c : w->Overlap(box, at, mask.value))
        result.push_back(static_cast<Collider2D*>(c));
    return result;
}

Collider2D* Physics2D::OverlapBox(const glm::vec2& point, const glm::vec2& size, float angle,
                                  LayerMask mask) {
    // Gathers every overlap and keeps the first, so it costs as much as OverlapBoxAll and depends
    // on the order of that list.
    auto all = OverlapBoxAll(point, size, angle, mask);
    return all.empty() ? nullptr : all.front();
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* w = FlatWorld()) w->IgnoreLayerCollision(layerA, layerB, ignore);
}
