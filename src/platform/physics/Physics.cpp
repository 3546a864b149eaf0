/*
 * Answers spatial queries and changes settings on the main physics world, which is looked up again
 * on each call. A ray becomes a finite segment in the xy plane, the world casts it, and ToHit
 * turns the result back into 3D points and metres. Overlap tests build a Box2D shape around its
 * own origin and place it with a transform. With no physics system, setters do nothing and world
 * queries come back empty or false; ClosestPoint asks the collider directly and needs no world.
 */
#include "platform/physics/Physics.h"

#include <cmath>

#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

PhysicsWorld* MainWorld() {
    PhysicsSystem* system = PhysicsSystem::instance();
    return system ? &system->world() : nullptr;
}

// The ray's end, or false for a ray that cannot hit anything.
bool RayEnd(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, b2Vec2& end) {
    // Dropping z comes first, so a ray pointing straight along z has length zero and is refused
    // below.
    glm::vec2 d(direction);
    float length = glm::length(d);
    // The negated comparisons also turn away NaN, which would pass a plain "<= 0" test.
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return false;
    // Box2D casts between two points, so an endless ray is cut off at 100 km.
    float reach = std::isfinite(maxDistance) ? maxDistance : 1.0e5f;
    // Direction need not be normalized: (3, 4) has length 5, so with a reach of 10 the end lies
    // (6, 8) from the origin.
    end = ToB2(glm::vec2(origin) + d * (reach / length));
    return true;
}

RaycastHit ToHit(const PhysicsWorld::Hit& h, const b2Vec2& from, const b2Vec2& to) {
    RaycastHit hit;
    hit.point = ToVec3(h.point);
    hit.normal = ToVec3(h.normal);
    // The fraction runs from 0 at the start to 1 at the end of the segment: 0.25 on a 20 m ray is
    // 5 m.
    hit.distance = h.fraction * (to - from).Length();
    // The downcast relies on the main world holding Collider components only; Collider2D ones live
    // in the flat world.
    hit.collider = static_cast<Collider*>(h.collider);
    return hit;
}

}  // namespace

glm::vec3 Physics::gravity() {
    PhysicsWorld* w = MainWorld();
    return w ? glm::vec3(w->gravity(), 0.0f) : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::setGravity(const glm::vec3& g) {
    if (PhysicsWorld* w = MainWorld()) w->setGravity(glm::vec2(g));
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* w = MainWorld();
    return w ? w->queriesHitTriggers() : true;
}

void Physics::setQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* w = MainWorld()) w->setQueriesHitTriggers(hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance, LayerMask mask) {
    PhysicsWorld* w = MainWorld();
    b2Vec2 end;
    if (!w || !RayEnd(origin, direction, maxDistance, end)) return false;
    b2Vec2 from = ToB2(origin);
    // The last argument chooses between the nearest hit alone (false) and every collider met
    // (true, as in RaycastAll).
    auto hits = w->Raycast(from, end, mask.value, false);
    if (hits.empty()) return false;
    hit = ToHit(hits.front(), from, end);
    return true;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      LayerMask mask) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, mask);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, LayerMask mask) {
    std::vector<RaycastHit> result;
    PhysicsWorld* w = MainWorld();
    b2Vec2 end;
    if (!w || !RayEnd(origin, direction, maxDistance, end)) return result;
    b2Vec2 from = ToB2(origin);
    for (const auto& h : w->Raycast(from, end, mask.value, true))
        result.push_back(ToHit(h, from, end));
    return result;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius,
                                              LayerMask mask) {
    std::vector<Collider*> result;
    PhysicsWorld* w = MainWorld();
    if (!w || !(radius > 0.0f)) return result;
    b2CircleShape circle;
    circle.m_radius = radius;
    // A new circle shape is centred on its local origin, so this transform alone places it; its
    // angle makes no difference.
    b2Transform at(ToB2(center), b2Rot(0.0f));
    for (ColliderBase* c : w->Overlap(circle, at, mask.value))
        result.push_back(static_cast<Collider*>(c));
    return result;
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& orientation, LayerMask mask) {
    std::vector<Collider*> result;
    PhysicsWorld* w = MainWorld();
    // Negative extents count by their size, but a box with no width or height finds nothing.
    // SetAsBox takes half sizes, so the values pass through unchanged.
    float hx = std::fabs(halfExtents.x), hy = std::fabs(halfExtents.y);
    if (!w || !(hx > 0.0f) || !(hy > 0.0f)) return result;
    b2PolygonShape box;
    box.SetAsBox(hx, hy);
    b2Transform at(ToB2(center), b2Rot(AngleAboutZ(orientation)));
    for (ColliderBase* c : w->Overlap(box, at, mask.value))
        result.push_back(static_cast<Collider*>(c));
    return result;
}

glm::vec3 Physics::ClosestPoint(const glm::vec3& point, const Collider& collider) {
    return collider.ClosestPoint(point);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (PhysicsWorld* w = MainWorld()) w->IgnoreCollision(a, b, ignore);
}

void Physics::IgnoreCollisionsAmong(const std::vector<Collider*>& colliders) {
    // A vector of Collider pointers does not convert to one of ColliderBase pointers, so a new
    // vector is filled, converting each pointer on the way.
    if (PhysicsWorld* w = MainWorld())
        w->IgnoreCollisionsAmong(std::vector<ColliderBase*>(colliders.begin(), colliders.end()));
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    PhysicsWorld* w = MainWorld();
    return w && w->GetIgnoreCollision(a, b);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* w = MainWorld()) w->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* w = MainWorld();
    return w && w->GetIgnoreLayerCollision(layerA, layerB);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = MainWorld()) w->SyncTransforms();
}
