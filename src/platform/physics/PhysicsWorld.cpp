/*
 * Simulates bodies in the XY plane with Box2D and keeps them in agreement with the transforms of
 * game objects placed in 3D. Bodies, shapes and joints are records owned by the world, and their
 * components reach them through slots that are nulled when a record goes. A step pulls transforms
 * moved by code into Box2D, makes the joints that were waiting, runs the solver, writes poses
 * back, then notes broken joints and contacts; DeliverEvents later turns those notes into calls on
 * components. Stamps, sums of change counts up the parent chain, tell moves by code from the
 * simulation's own writes. Between steps transforms may show interpolated poses, which
 * RestorePoses has to undo before records are dropped or transforms are compared again.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <box2d/b2_distance.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ColliderBase.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

// Longest ray a query casts when asked for an unlimited one, m.
constexpr float kLongestRay = 1.0e5f;
// Pose and scale differences below these do not remake a collider's fixtures.
constexpr float kSameLength = 1.0e-5f;
constexpr float kSameAngle = 1.0e-5f;

std::string NameOf(const Component& c) {
    return "\"" + (c.gameObject() ? c.gameObject()->name() : std::string("?")) + "\"";
}

// A root has depth 0 and its child depth 1. WriteBack sorts bodies by this number, so that a
// parent's pose is written ahead of its children's.
int Depth(const Transform* t) {
    int depth = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++depth;
    return depth;
}

// Brings an angle into -pi..pi by taking off the nearest whole number of turns: 3.5 rad becomes
// about -2.78. Differences of angles go through this, so that a pose just past half a turn does
// not count as almost a full turn away.
float WrapAngle(float radians) {
    return std::remainder(radians, 2.0f * b2_pi);
}

// Drops points Box2D would weld together and checks that a solid polygon is left.
bool UsablePolygon(std::vector<b2Vec2>& points) {
    // The first point of each cluster stays and later ones closer than half a linear slop to it
    // go, in the given order. Each point is compared with the kept points, not just with its
    // neighbour, so a closing point that repeats the first one is dropped too.
    std::vector<b2Vec2> kept;
    for (const b2Vec2& p : points) {
        bool duplicate = false;
        for (const b2Vec2& k : kept)
            duplicate =
                duplicate || b2DistanceSquared(p, k) < 0.25f * b2_linearSlop * b2_linearSlop;
        if (!duplicate) kept.push_back(p);
    }
    // The caller's list is replaced even when the answer is false, so after a refusal it holds the
    // thinned points.
    points = kept;
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices) return false;
    // Twice the area of the convex hull would be the exact test; the fan area of the given
    // order is enough to refuse slivers (Box2D asserts on them).
    float area = 0.0f;
    // Sums twice the area of each triangle fanned out from point 0. A unit square gives two
    // triangles with a cross product of 1 each, so 2, which is twice its area. Points on one line
    // give 0 and are refused.
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        area += std::fabs(b2Cross(points[i] - points[0], points[i + 1] - points[0]));
    return area > 4.0f * b2_linearSlop * b2_linearSlop;
}

bool Within(const b2Vec2& p, float limit) {
    return std::fabs(p.x) <= limit && std::fabs(p.y) <= limit;  // false for NaN too
}

std::string Number(float v) {
    char text[48];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string Point(const b2Vec2& p) {
    return "(" + Number(p.x) + ", " + Number(p.y) + ")";
}

// A body beyond the range Box2D handles is held at its edge (NaN goes to the origin).
b2Vec2 HeldInRange(const b2Vec2& p, const Component& owner) {
    if (Within(p, PhysicsWorld::kMaxCoordinate)) return p;
    // NaN is tested first because std::clamp compares with < and would hand a NaN straight back.
    // An infinite coordinate ends up at the limit with its sign.
    auto clamp = [](float v) {
        return std::isnan(v)
                   ? 0.0f
                   : std::clamp(v, -PhysicsWorld::kMaxCoordinate, PhysicsWorld::kMaxCoordinate);
    };
    b2Vec2 held(clamp(p.x), clamp(p.y));
    Log::Error("Body of " + owner.typeName() + " " + NameOf(owner) + " at " + Point(p) +
               " is beyond the " + Number(PhysicsWorld::kMaxCoordinate) +
               " m the physics handles on each axis; held at " + Point(held));
    return held;
}

// Destruction may be pending on the collider or on its object as a whole, and either rules it out.
// RemoveBody asks this before it gives a collider a new body.
bool IsLive(const ColliderBase* c) {
    return c->isActiveAndEnabled() && !c->destroyPending() && !c->gameObject()->destroyPending();
}

// Calls `send` for every enabled component of `go`, which the callbacks may destroy. `guard`
// is a component of `go` or of a child: while it lives, `go` does.
template <class T, class F>
void SendToObject(GameObject* go, const Ref<T>& guard, F&& send) {
    // The guard is tested before `go` is touched on each pass, because the previous callback may
    // have destroyed both. The size is read anew and the loop goes by index, since callbacks can
    // add or remove components and would invalidate an iterator.
    for (std::size_t i = 0; guard && i < go->components().size(); ++i) {
        // A callback may have switched the object off, in which case its remaining components hear
        // nothing.
        if (!go->activeInHierarchy()) return;
        Component* c = go->components()[i].get();
        if (c && c->alive() && c->enabled()) send(c);
    }
}

}  // namespace

namespace {
// One counter serves all worlds, so two worlds, or one world before and after Clear, do not share
// a number. That lets a collider's ignore data be recognised as belonging to another epoch without
// visiting the collider.
std::uint64_t NewIgnoreEpoch() {
    static std::uint64_t last = 0;
    return ++last;
}
}  // namespace

// All mask bits start set, so every pair of layers collides until IgnoreLayerCollision clears it.
// A world that does not report contacts gets no contact listener, and its pair table therefore
// stays empty.
PhysicsWorld::PhysicsWorld(bool reportsContacts)
    : reportsContacts_(reportsContacts), ignoreEpoch_(NewIgnoreEpoch()) {
    layerMasks_.fill(0xFFFFFFFFu);
    world_ = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    world_->SetContactFilter(this);
    world_->SetDestructionListener(this);
    if (reportsContacts_) world_->SetContactListener(this);
    // A default definition makes a static body at the origin with no record behind it. Joints
    // without a connected body attach to it.
    b2BodyDef ground;
    ground_ = world_->CreateBody(&ground);
}

// Components may outlive the world, so the pointers they hold to records are nulled while the
// records still exist.
PhysicsWorld::~PhysicsWorld() {
    for (auto& b : bodies_)
        if (b->slot) *b->slot = nullptr;
    for (auto& s : shapes_)
        if (s->slot) *s->slot = nullptr;
    for (auto& j : joints_)
        if (j->slot) *j->slot = nullptr;
    // Box2D frees its bodies without calling the listeners.
    world_.reset();
    ++jointGraphStamp_;
}

glm::vec2 PhysicsWorld::gravity() const {
    return ToVec2(world_->GetGravity());
}

// Box2D does not integrate sleeping bodies, so without waking them a body at rest would ignore the
// new gravity until something touched it.
void PhysicsWorld::setGravity(const glm::vec2& gravity) {
    world_->SetGravity(ToB2(gravity));
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

// Flattens a 3D pose to the plane: z and whatever rotation is left besides the angle about z are
// dropped. Bodies keep those two in `z` and `restRotation`.
b2Transform PhysicsWorld::PoseOf(const Transform& transform) {
    return b2Transform(ToB2(transform.position()), b2Rot(AngleAboutZ(transform.rotation())));
}

// Adds up the change counts from `t` up to, but not including, `stop`; a null `stop` goes up to
// the root. With counts 3, 5 and 2 from child to root the sum is 10, and with the middle one as
// `stop` it is 3. A sum that differs from the stored one means that a transform on that stretch
// has changed.
unsigned PhysicsWorld::PoseStamp(const Transform* t, const Transform* stop) {
    unsigned sum = 0;
    for (; t && t != stop; t = t->parent()) sum += t->changeCount();
    return sum;
}

// BuildFixtures stores the record's address in the user data of each fixture it makes. Callers
// still check for null before using the result.
PhysicsShape* PhysicsWorld::ShapeOf(b2Fixture* fixture) {
    return reinterpret_cast<PhysicsShape*>(fixture->GetUserData().pointer);
}

// The smaller id goes first, so the colliders with ids 7 and 3 give {3, 7} whichever of them Box2D
// names first.
PhysicsWorld::PairKey PhysicsWorld::KeyOf(const ColliderBase& a, const ColliderBase& b) {
    std::uint64_t ia = a.instanceId(), ib = b.instanceId();
    return ia < ib ? PairKey{ia, ib} : PairKey{ib, ia};
}

// ---- bodies ---------------------------------------------------------------------------------

PhysicsBody* PhysicsWorld::AddBody(Component* owner, PhysicsBody** slot, Transform* transform,
                                   b2BodyType type, Rigidbody* rigidbody) {
    // The record sits in its own allocation, so its address stays good for Box2D's user data, the
    // slots and the shapes while `bodies_` grows or is reordered.
    auto record = std::make_unique<PhysicsBody>();
    PhysicsBody* body = record.get();
    body->owner = owner;
    body->slot = slot;
    body->rigidbody = rigidbody;
    body->transform = transform;
    glm::vec3 position = transform->position();
    glm::quat rotation = transform->rotation();
    float angle = AngleAboutZ(rotation);
    // What is left of the rotation once the angle about z is taken out. WritePose multiplies it
    // back on the right of the simulated angle, so an object tilted out of the plane keeps its
    // tilt while Box2D turns it.
    body->restRotation = glm::normalize(RotationAboutZ(-angle) * rotation);
    body->z = position.z;
    b2BodyDef def;
    def.type = type;
    def.position = HeldInRange(ToB2(position), *owner);
    def.angle = angle;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(body);
    body->body = world_->CreateBody(&def);
    body->stamp = PoseStamp(transform);
    body->depth = Depth(transform);
    // The position in `bodies_`, kept so that removal can swap with the last record instead of
    // searching.
    body->index = bodies_.size();
    bodies_.push_back(std::move(record));
    orderDirty_ = true;
    // A body made for a lone collider comes with a null slot, as no component holds a pointer to
    // it.
    if (slot) *slot = body;
    return body;
}

// Callers have destroyed the body's fixtures and dealt with its slot already. Joints at either end
// lose their Box2D joint here, but their records stay, so MakeWaitingJoints can make them again
// once both bodies exist.
void PhysicsWorld::DestroyBodyRecord(PhysicsBody* body) {
    RestorePoses();  // never leave a drawn pose behind, nor a pointer to a dropped record
    for (auto& j : joints_)
        if (j->own == body || j->connected == body) DropJoint(j.get());
    world_->DestroyBody(body->body);
    ++jointGraphStamp_;
    // `writeOrder_` may still hold the dropped record. The flag makes WriteBack rebuild the list
    // before using it and keeps ShowInterpolatedPoses away from it meanwhile.
    orderDirty_ = true;
    std::size_t i = body->index;
    // Swap and pop: with four records, removing index 1 moves record 3 into place 1, and its
    // stored index has to follow. The order of `bodies_` therefore carries no meaning.
    if (i + 1 != bodies_.size()) {
        std::swap(bodies_[i], bodies_.back());
        bodies_[i]->index = i;
    }
    bodies_.pop_back();
}

void PhysicsWorld::RemoveBody(PhysicsBody* body) {
    RestorePoses();  // never leave a drawn pose behind, nor a pointer to a dropped record
    // The slot is cleared first, so the owner no longer points at this record when the colliders
    // look for their next body further down.
    if (body->slot) {
        *body->slot = nullptr;
        body->slot = nullptr;
    }
    // A copy, because DestroyFixtures erases each shape from the body's own list while this loop
    // runs.
    std::vector<PhysicsShape*> shapes = body->shapes;
    for (PhysicsShape* s : shapes) {
        DestroyFixtures(s);
        // Without a body pointer, AttachShape will not try to update the mass of the record that
        // is about to go. A shape that is not attached again stays like this, and the syncing code
        // passes over shapes without a body.
        s->body = nullptr;
    }
    DestroyBodyRecord(body);
    // Colliders that stay (their own object is not going away) find their next body.
    for (PhysicsShape* s : shapes)
        if (IsLive(s->collider)) AttachShape(s, s->collider->FindOwnerBody());
}

// Moves colliders that now belong to `body` over to it. Candidates without a shape, from another
// world or already attached are skipped, and FindOwnerBody has the last word, so the list may hold
// more colliders than actually change hands.
void PhysicsWorld::AdoptShapes(PhysicsBody* body, const std::vector<ColliderBase*>& candidates) {
    for (ColliderBase* c : candidates) {
        PhysicsShape* s = c->shape_;
        if (!s || c->world_ != this || s->body == body) continue;
        if (c->FindOwnerBody() == body) AttachShape(s, body);
    }
}

// Changing the type makes Box2D recompute the mass from the fixtures, so the body's own mass is
// applied again afterwards. The write order is rebuilt because static bodies are left out of it.
void PhysicsWorld::SetBodyType(PhysicsBody* body, b2BodyType type) {
    if (body->body->GetType() == type) return;
    body->body->SetType(type);
    orderDirty_ = true;
    ApplyMass(body);
}

// Has to run after each change to a dynamic body's fixtures, since Box2D derives the mass from
// their densities whenever they come or go. Bodies of other types have no mass to set.
void PhysicsWorld::ApplyMass(PhysicsBody* body) {
    b2Body* b = body->body;
    if (b->GetType() != b2_dynamicBody) return;
    // The solid fixtures have density 1: their mass data gives the centroid and the shape of
    // the inertia, which are then scaled to the body's mass.
    float shapeMass = 0.0f, shapeInertia = 0.0f;
    b2Vec2 weighted(0.0f, 0.0f);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        // Triggers are made with density 0, so they add neither mass nor inertia and do not shift
        // the centroid.
        if (f->GetDensity() <= 0.0f) continue;
        b2MassData md;
        f->GetMassData(&md);
        shapeMass += md.mass;
        weighted += md.mass * md.center;
        shapeInertia += md.I;
    }
    // A mass of zero or less is raised to a tiny positive one, which keeps the body movable.
    float mass = std::max(body->mass, 1.0e-6f);
    b2Vec2 centroid(0.0f, 0.0f);
    float inertia;  // about the centroid
    if (shapeMass > 0.0f) {
        centroid = (1.0f / shapeMass) * weighted;
        // Box2D gives each fixture's inertia about the body's origin, so the part due to the
        // centroid's offset is taken off before scaling. A 2 by 1 box centred at (1, 0) has mass 2
        // and inertia 2.833; less 2 * 1 that is 0.833, and for a body of mass 6 it becomes 2.5.
        inertia = (shapeInertia - shapeMass * b2Dot(centroid, centroid)) * (mass / shapeMass);
    } else {
        // With no solid fixture there is nothing to scale. A square of side 1 has inertia mass *
        // (1 + 1) / 12, which is this sixth.
        inertia = mass / 6.0f;  // as a 1 m square
    }
    b2MassData out;
    out.mass = mass;
    out.center = centroid;
    if (!body->automaticCenterOfMass) {
        out.center = ToB2(body->centerOfMass);
        // Turning about a point away from the centroid takes more effort: the parallel axis term
        // adds mass times the squared distance between the two.
        inertia += mass * b2DistanceSquared(out.center, centroid);
    }
    // SetMassData expects the inertia about the body's origin, not about its centre of mass, so
    // the offset term goes back in here.
    out.I = inertia + mass * b2Dot(out.center, out.center);
    b->SetMassData(&out);
}

// Puts the Box2D body where its transform is and takes the new stamp, after which the two agree
// again. Velocities are left as they were. Tilt and z are read afresh too, since code may have
// changed them along with the position.
void PhysicsWorld::TeleportBody(PhysicsBody* body) {
    Transform* t = body->transform;
    glm::vec3 position = t->position();
    glm::quat rotation = t->rotation();
    float angle = AngleAboutZ(rotation);
    body->restRotation = glm::normalize(RotationAboutZ(-angle) * rotation);
    body->z = position.z;
    body->body->SetTransform(HeldInRange(ToB2(position), *body->owner), angle);
    if (body->body->GetType() != b2_staticBody) body->body->SetAwake(true);
    body->stamp = PoseStamp(t);
    int depth = Depth(t);
    // A new depth means the object was moved to another place in the hierarchy, so the order of
    // parents before children has to be worked out again.
    if (depth != body->depth) orderDirty_ = true;
    body->depth = depth;
}

// ---- shapes ---------------------------------------------------------------------------------

PhysicsShape* PhysicsWorld::AddShape(ColliderBase* collider, PhysicsShape** slot) {
    auto record = std::make_unique<PhysicsShape>();
    PhysicsShape* shape = record.get();
    shape->collider = collider;
    // The object and transform are copied into the record so that SyncTransforms, which visits
    // each shape every step, can read them without going through the collider.
    shape->object = collider->gameObject();
    shape->transform = collider->transform();
    shape->slot = slot;
    shape->index = shapes_.size();
    shapes_.push_back(std::move(record));
    *slot = shape;
    // A collider with no body above it still gets one: AttachShape makes it a static body of its
    // own when the owner is null.
    AttachShape(shape, collider->FindOwnerBody());
    return shape;
}

// A shape with its own static body takes that body along. A shape on a shared body leaves the body
// in place, but its mass distribution has to be worked out without the lost fixtures.
void PhysicsWorld::RemoveShape(PhysicsShape* shape) {
    RestorePoses();  // never leave a drawn pose behind, nor a pointer to a dropped record
    if (shape->slot) *shape->slot = nullptr;
    // Read before anything is torn down, because both branches below still need the body after the
    // fixtures are gone.
    PhysicsBody* body = shape->body;
    DestroyFixtures(shape);
    if (body && shape->ownsBody)
        DestroyBodyRecord(body);
    else if (body)
        ApplyMass(body);
    std::size_t i = shape->index;
    if (i + 1 != shapes_.size()) {
        std::swap(shapes_[i], shapes_.back());
        shapes_[i]->index = i;
    }
    shapes_.pop_back();
}

// Remakes the fixtures even if neither body nor pose has changed, as is needed when the collider's
// pieces or material differ from what was built.
void PhysicsWorld::RebuildShape(PhysicsShape* shape) {
    AttachShape(shape, shape->collider->FindOwnerBody());
}

// The one path that gives a shape its fixtures; `body` may be its present body, another one, or
// null for a static body of its own. Teardown comes first: fixtures, then the shape's link, then
// the old body if it was the shape's own. An owned body is dropped and made anew even when the
// collider stays on its own.
void PhysicsWorld::AttachShape(PhysicsShape* shape, PhysicsBody* body) {
    PhysicsBody* old = shape->body;
    bool ownedOld = shape->ownsBody;
    DestroyFixtures(shape);
    shape->body = nullptr;
    shape->ownsBody = false;
    if (old && ownedOld)
        DestroyBodyRecord(old);
    else if (old && old != body)
        ApplyMass(old);
    // No rigidbody governs this collider, so it stands still as a static body placed at the
    // collider's transform.
    if (!body) {
        body =
            AddBody(shape->collider, nullptr, shape->collider->transform(), b2_staticBody, nullptr);
        shape->ownsBody = true;
    }
    shape->body = body;
    body->shapes.push_back(shape);
    BuildFixtures(shape);
    // A body of the shape's own is static and has no mass to compute. When the shape stays on the
    // same body, this is also the only mass update it gets, since the branch for the old body
    // skips that case.
    if (!shape->ownsBody) ApplyMass(body);
}

// Box2D ends the contacts of a destroyed fixture, which reaches EndContact and takes them out of
// their pairs. It calls SayGoodbye just for fixtures that go together with a body, so the list
// walked here is not edited from underneath. `shape->body` is left set for the caller to clear.
void PhysicsWorld::DestroyFixtures(PhysicsShape* shape) {
    for (b2Fixture* f : shape->fixtures) f->GetBody()->DestroyFixture(f);
    shape->fixtures.clear();
    if (shape->body) std::erase(shape->body->shapes, shape);
}

void PhysicsWorld::BuildFixtures(PhysicsShape* shape) {
    PhysicsBody* body = shape->body;
    ColliderBase* collider = shape->collider;
    Transform* ct = collider->transform();
    b2Transform bodyPose = PoseOf(*body->transform);
    glm::vec3 scale = ct->lossyScale();
    // A circle cannot become an ellipse, so under uneven scale the larger axis decides: scale (2,
    // 3) turns radius 0.5 into 1.5. The absolute value keeps a mirrored collider's radius
    // positive.
    float radiusScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
    // Goes from the collider's space through the world into the body's frame, which carries no
    // scale. For an unrotated body at x = 10 and a child collider at offset 1 with scale 2, the
    // point x = 0.5 lands at 12 in the world and at 2 in the body's frame. Scale is thus baked
    // into the fixtures, so a change of scale means building them again.
    auto toBody = [&](const glm::vec2& p) {
        return b2MulT(bodyPose, ToB2(ct->TransformPoint(glm::vec3(p, 0.0f))));
    };

    std::vector<ColliderPiece> pieces;
    collider->Pieces(pieces);
    b2FixtureDef def;
    def.friction = std::max(collider->material().friction, 0.0f);
    def.restitution = std::max(collider->material().bounciness, 0.0f);
    def.isSensor = collider->isTrigger();
    // Density 1 makes each solid piece weigh its own area, which is what ApplyMass relies on to
    // weight the pieces against each other. Triggers weigh nothing.
    def.density = collider->isTrigger() ? 0.0f : 1.0f;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(shape);
    def.filter.groupIndex = FixtureGroup(*collider, ignoreEpoch_);
    bool refused = false;
    bool tooBig = false;
    // Answers for one piece and remembers any failure in `tooBig`, so a single message covers all
    // pieces left out. A `break` after it leaves only the switch, and the remaining pieces are
    // still built.
    auto inRange = [&](const std::vector<b2Vec2>& points) {
        bool fits = std::all_of(points.begin(), points.end(),
                                [](const b2Vec2& p) { return Within(p, kMaxSize); });
        tooBig = tooBig || !fits;
        return fits;
    };
    for (const ColliderPiece& piece : pieces) {
        switch (piece.kind) {
            case ColliderPiece::Kind::polygon: {
                std::vector<b2Vec2> points;
                for (const glm::vec2& p : piece.points) points.push_back(toBody(p));
                if (!inRange(points)) break;
                if (!UsablePolygon(points)) {
                    refused = true;
                    break;
                }
                // CreateFixture copies the shape it is given, so this local polygon, like the
                // circle and edges below, need not outlive the call.
                b2PolygonShape polygon;
                polygon.Set(points.data(), static_cast<int32>(points.size()));
                def.shape = &polygon;
                shape->fixtures.push_back(body->body->CreateFixture(&def));
                break;
            }
            case ColliderPiece::Kind::circle: {
                float radius = piece.radius * radiusScale;
                b2Vec2 center = toBody(piece.center);
                // The radius is passed as a point so that it goes through the same size and NaN
                // check as the centre.
                if (!inRange({center, b2Vec2(radius, 0.0f)})) break;
                if (!(radius > b2_linearSlop)) {
                    refused = true;
                    break;
                }
                b2CircleShape circle;
                circle.m_p = center;
                circle.m_radius = radius;
                def.shape = &circle;
                shape->fixtures.push_back(body->body->CreateFixture(&def));
                break;
            }
            case ColliderPiece::Kind::edges: {
                std::vector<b2Vec2> points;
                for (const glm::vec2& p : piece.points) points.push_back(toBody(p));
                if (!inRange(points)) break;
                std::size_t n = points.size();
                // A closed outline of 4 points has 4 segments, the last one joining point 3 to
                // point 0; an open one has 3. Two points give one segment even when marked as a
                // loop, and one point or none gives none.
                std::size_t segments = piece.loop && n > 2 ? n : (n > 0 ? n - 1 : 0);
                for (std::size_t i = 0; i < segments; ++i) {
                    const b2Vec2& a = points[i];
                    const b2Vec2& b = points[(i + 1) % n];
                    // Segments shorter than the slop are too small for Box2D to work with and are
                    // left out without a message; their neighbours are still made.
                    if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) continue;
                    b2EdgeShape edge;
                    edge.SetTwoSided(a, b);
                    def.shape = &edge;
                    shape->fixtures.push_back(body->body->CreateFixture(&def));
                }
                if (segments == 0) refused = true;
                break;
            }
        }
    }
    if (tooBig)
        Log::Error("Collider " + collider->typeName() + " of " + NameOf(*collider) +
                   " has a piece reaching more than " + Number(kMaxSize) +
                   " m from its body, beyond what the physics handles; left it out");
    // A collider still being set up by code has no pieces yet; only refused pieces are news.
    if (refused)
        Log::Warning("Collider " + collider->typeName() + " of " + NameOf(*collider) +
                     (shape->fixtures.empty() ? " has no usable shape"
                                              : " has a piece too small or too thin to use"));

    shape->layer = collider->gameObject()->layer();
    // The state the fixtures were built from. SyncTransforms compares the layer and the stamp
    // cheaply each step, and CheckShapeKey compares position, angle and scale once the stamp has
    // changed. For a collider on the body's own transform the stamp is 0, since the sum stops
    // before it starts.
    shape->stamp = PoseStamp(ct, body->transform);
    shape->builtPosition = ToVec2(b2MulT(bodyPose, ToB2(ct->position())));
    shape->builtAngle = AngleAboutZ(ct->rotation()) - bodyPose.q.GetAngle();
    shape->builtScale = glm::vec2(scale);
}

// A changed stamp says only that some transform was written. This finds out whether the collider
// really sits differently on its body or belongs to another one, and remakes the fixtures only
// then. Otherwise it just takes the new stamp, which keeps existing contacts alive.
void PhysicsWorld::CheckShapeKey(PhysicsShape* shape) {
    if (!shape->body) return;
    ColliderBase* collider = shape->collider;
    PhysicsBody* owner = collider->FindOwnerBody();
    // For a shape on its own static body no owner is the normal state, so any owner found is a
    // change. Otherwise the owner has to be the body the shape is attached to.
    bool ownerChanged = shape->ownsBody ? owner != nullptr : owner != shape->body;
    Transform* ct = collider->transform();
    b2Transform bodyPose = PoseOf(*shape->body->transform);
    glm::vec2 position = ToVec2(b2MulT(bodyPose, ToB2(ct->position())));
    float angle = AngleAboutZ(ct->rotation()) - bodyPose.q.GetAngle();
    glm::vec2 scale(ct->lossyScale());
    // The position and angle are relative to the body, so moving the body together with its
    // colliders leaves them within the tolerance. The angle difference is wrapped, as the two
    // angles may lie a whole turn apart.
    bool moved = glm::length(position - shape->builtPosition) > kSameLength ||
                 std::fabs(WrapAngle(angle - shape->builtAngle)) > kSameAngle ||
                 glm::length(scale - shape->builtScale) > kSameLength;
    if (ownerChanged || moved)
        AttachShape(shape, owner);
    else
        shape->stamp = PoseStamp(ct, shape->body->transform);
}

// ---- joints ---------------------------------------------------------------------------------

PhysicsJoint* PhysicsWorld::AddJoint(Joint* joint, PhysicsJoint** slot) {
    auto record = std::make_unique<PhysicsJoint>();
    PhysicsJoint* r = record.get();
    r->component = joint;
    r->slot = slot;
    r->index = joints_.size();
    joints_.push_back(std::move(record));
    *slot = r;
    // This may leave the record without a Box2D joint, for example while the connected body does
    // not exist yet. Step tries such records again through MakeWaitingJoints.
    TryMakeJoint(r);
    return r;
}

void PhysicsWorld::RemoveJoint(PhysicsJoint* joint) {
    DropJoint(joint);
    if (joint->slot) *joint->slot = nullptr;
    std::size_t i = joint->index;
    if (i + 1 != joints_.size()) {
        std::swap(joints_[i], joints_.back());
        joints_[i]->index = i;
    }
    joints_.pop_back();
}

// Clearing `refused` gives the joint another chance after its anchors have changed. A joint that
// broke stays broken, since TryMakeJoint turns it away.
void PhysicsWorld::RemakeJoint(PhysicsJoint* joint) {
    DropJoint(joint);
    joint->refused = false;
    TryMakeJoint(joint);
}

// Runs each step for records without a Box2D joint: new ones whose bodies were not ready, and ones
// that lost their joint with a body. Broken and refused records are passed over.
void PhysicsWorld::MakeWaitingJoints() {
    for (std::size_t i = 0; i < joints_.size(); ++i)
        if (!joints_[i]->joint && !joints_[i]->broken && !joints_[i]->refused)
            TryMakeJoint(joints_[i].get());
}

// Box2D does not call SayGoodbye for a joint destroyed directly, so the record is cleared by hand.
// It is fine to call this for a record that has no joint.
void PhysicsWorld::DropJoint(PhysicsJoint* joint) {
    if (joint->joint) {
        world_->DestroyJoint(joint->joint);
        ++jointGraphStamp_;
    }
    joint->joint = nullptr;
    joint->own = nullptr;
    joint->connected = nullptr;
}

// Returning early without setting `refused` means "not yet": the joint is tried again at the next
// step. It needs the joint's own rigidbody, and the connected one if assigned, to have bodies in
// this world.
void PhysicsWorld::TryMakeJoint(PhysicsJoint* r) {
    if (r->joint || r->broken || r->refused) return;
    Joint* j = r->component;
    Rigidbody* own = j->GetComponent<Rigidbody>();
    if (!own || !own->body_ || own->world_ != this) return;
    Rigidbody* other = nullptr;
    // An assigned body that is gone or not in this world makes the joint wait. Only a joint with
    // nothing assigned is tied to the ground.
    if (j->connectedBody_.assigned()) {
        other = j->connectedBody_.get();
        if (!other || !other->body_ || other->world_ != this) return;
        if (other == own) {
            Log::Warning("Joint " + j->typeName() + " of " + NameOf(*j) +
                         " is connected to its own body");
            return;
        }
    }
    // The anchors come from the transforms, so the bodies must stand where those are.
    if (PoseStamp(own->transform()) != own->body_->stamp ||
        (other && PoseStamp(other->transform()) != other->body_->stamp))
        SyncTransforms();

    // The body pointers are read after the sync above, so that the joint is built from the state
    // the sync left behind.
    r->own = own->body_;
    r->connected = other ? other->body_ : nullptr;
    r->ownBody = r->own->body;
    r->connectedBody = other ? r->connected->body : ground_;
    glm::vec3 anchor = j->transform()->TransformPoint(j->anchor_);
    // The connected anchor is placed where the joint's own anchor is now, so the joint starts
    // without pulling. It is stored in the other body's local space, or as a world point when the
    // joint is tied to the ground.
    if (j->autoConfigureConnectedAnchor_)
        j->connectedAnchor_ = other ? other->transform()->InverseTransformPoint(anchor) : anchor;
    glm::vec3 connectedAnchor =
        other ? other->transform()->TransformPoint(j->connectedAnchor_) : j->connectedAnchor_;
    if (!Within(ToB2(anchor), kMaxCoordinate) || !Within(ToB2(connectedAnchor), kMaxCoordinate)) {
        Log::Error("Joint " + j->typeName() + " of " + NameOf(*j) + " has its anchors at " +
                   Point(ToB2(anchor)) + " and " + Point(ToB2(connectedAnchor)) + ", beyond the " +
                   Number(kMaxCoordinate) + " m the physics handles on each axis; not made");
        // Keeps the message above from coming back at every step; RemakeJoint lifts it. The body
        // pointers were already filled in, so they are cleared again.
        r->refused = true;
        r->own = nullptr;
        r->connected = nullptr;
        return;
    }
    r->ownAnchor = r->ownBody->GetLocalPoint(ToB2(anchor));
    r->connectedAnchor = r->connectedBody->GetLocalPoint(ToB2(connectedAnchor));
    // The angle of the own body relative to the connected one at the moment the joint is made, for
    // joints that measure rotation from their starting pose.
    r->referenceAngle = r->ownBody->GetAngle() - r->connectedBody->GetAngle();
    r->force = b2Vec2(0.0f, 0.0f);
    r->torque = 0.0f;
    j->Build(*r);
    ++jointGraphStamp_;
    if (r->joint) {
        // Lets SayGoodbye find the record when Box2D destroys the joint along with one of its
        // bodies.
        r->joint->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(r);
    } else {
        r->own = nullptr;
        r->connected = nullptr;
    }
}

// Box2D calls this for joints that go because a body goes. The record is not marked broken, so it
// falls back to waiting and is made again when its bodies allow.
void PhysicsWorld::SayGoodbye(b2Joint* joint) {
    ++jointGraphStamp_;
    auto* r = reinterpret_cast<PhysicsJoint*>(joint->GetUserData().pointer);
    if (!r) return;
    r->joint = nullptr;
    r->own = nullptr;
    r->connected = nullptr;
}

void PhysicsWorld::SayGoodbye(b2Fixture* fixture) {
    if (PhysicsShape* s = ShapeOf(fixture)) std::erase(s->fixtures, fixture);
}

// Has to follow the solver, since it reads the forces the last step needed to hold each joint. An
// impulse of 2 N s over a step of 0.02 s is a force of 100 N and breaks a joint whose limit is 90.
// The torque is compared by size, as its sign only gives the direction.
void PhysicsWorld::CheckJointBreaks(float dt) {
    float inverse = 1.0f / dt;
    for (auto& r : joints_) {
        if (!r->joint) continue;
        r->force = r->joint->GetReactionForce(inverse);
        r->torque = r->joint->GetReactionTorque(inverse);
        Joint* j = r->component;
        float force = r->force.Length();
        if (force > j->breakForce_ || std::fabs(r->torque) > j->breakTorque_) {
            // The component is told later by DeliverEvents, so the break keeps a reference and the
            // force by value. `broken` then stops MakeWaitingJoints from bringing the joint back.
            breaks_.push_back({Ref<Joint>(j), force});
            DropJoint(r.get());
            r->broken = true;
        }
    }
}

// ---- filtering ------------------------------------------------------------------------------

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Setting a contact filter replaces Box2D's own, so its rule for groups has to be applied
    // here. FixtureGroup hands out zero or negative numbers, hence an equal nonzero group means no
    // contact.
    const int16 group = a->GetFilterData().groupIndex;
    if (group != 0 && group == b->GetFilterData().groupIndex) return false;
    PhysicsShape* sa = ShapeOf(a);
    PhysicsShape* sb = ShapeOf(b);
    if (!sa || !sb) return true;
    // Looking up one direction is enough because IgnoreLayerCollision sets and clears the bits of
    // both layers together.
    if (((layerMasks_[sa->layer] >> sb->layer) & 1u) == 0) return false;
    if (Ignores(*sa->collider, *sb->collider, ignoreEpoch_)) return false;
    return true;
}

// Makes Box2D ask ShouldCollide again at the next step, both for contacts that exist and for
// neighbours that were filtered out earlier.
void PhysicsWorld::Refilter(PhysicsShape* shape) {
    for (b2Fixture* f : shape->fixtures) f->Refilter();
}

// Data from another epoch belongs to another world or to the time before Clear, so unless both
// colliders carry the current epoch nothing is ignored between them. A shared group settles the
// matter at once. Otherwise the shorter list is searched, which is enough because ignored pairs
// are entered on both sides.
bool PhysicsWorld::Ignores(const ColliderBase& a, const ColliderBase& b, std::uint64_t epoch) {
    if (a.ignoredEpoch_ != epoch || b.ignoredEpoch_ != epoch) return false;
    if (a.collisionGroup_ != 0 && a.collisionGroup_ == b.collisionGroup_) return true;
    const bool aShorter = a.ignoredPartners_.size() <= b.ignoredPartners_.size();
    const auto& partners = aShorter ? a.ignoredPartners_ : b.ignoredPartners_;
    const std::uint64_t other = aShorter ? b.instanceId() : a.instanceId();
    return std::find(partners.begin(), partners.end(), other) != partners.end();
}

namespace {

// Repeating a call changes nothing: a partner is added only if absent and erased only if present,
// so a list holds no duplicates.
void SetPartner(std::vector<std::uint64_t>& list, std::uint64_t partner, bool ignore) {
    auto at = std::find(list.begin(), list.end(), partner);
    if (ignore && at == list.end()) list.push_back(partner);
    if (!ignore && at != list.end()) list.erase(at);
}

}  // namespace

// A collider in group 3 gives its fixtures -3. Group 0, or ignore data from another epoch, gives
// 0, which leaves the decision to layers and partner lists.
int16 PhysicsWorld::FixtureGroup(const ColliderBase& c, std::uint64_t epoch) {
    // Negative: Box2D's own sense of a group whose members never touch.
    return c.ignoredEpoch_ == epoch ? static_cast<int16>(-c.collisionGroup_) : int16(0);
}

// Brings a collider's ignore data into this world's epoch, wiping whatever an older epoch left
// there. Doing it on first use spares Clear from visiting the colliders. Callers must do this
// before they read or write the partner list or group.
void PhysicsWorld::ClaimIgnores(const ColliderBase& c) {
    if (c.ignoredEpoch_ == ignoreEpoch_) return;
    c.ignoredPartners_.clear();
    c.collisionGroup_ = 0;
    c.ignoredEpoch_ = ignoreEpoch_;
}

void PhysicsWorld::SetFixtureGroup(const ColliderBase& c) {
    if (!c.shape_ || c.world_ != this) return;
    for (b2Fixture* f : c.shape_->fixtures) {
        b2Filter filter = f->GetFilterData();
        filter.groupIndex = FixtureGroup(c, ignoreEpoch_);
        f->SetFilterData(filter);  // refilters the fixture's contacts too
    }
}

// Takes `c` out of its group without losing what the group meant: each remaining member and `c`
// note each other as ignored partners. If a leaves {a, b, c}, a lists b and c, each of them lists
// a, and b and c go on sharing the group.
void PhysicsWorld::LeaveGroup(const ColliderBase& c) {
    const int group = c.collisionGroup_;
    if (group == 0) return;
    // Group numbers start at 1 because 0 stands for no group, so group 1 is found at index 0.
    auto& members = groups_[group - 1];
    for (const Ref<ColliderBase>& m : members) {
        const ColliderBase* other = m.get();
        if (!other || other == &c || other->ignoredEpoch_ != ignoreEpoch_ ||
            other->collisionGroup_ != group)
            continue;
        SetPartner(c.ignoredPartners_, other->instanceId(), true);
        SetPartner(other->ignoredPartners_, c.instanceId(), true);
    }
    std::erase_if(members, [&c](const Ref<ColliderBase>& m) { return m.raw() == &c; });
    c.collisionGroup_ = 0;
    // The group has to be 0 by now, since the fixtures take their filter from it.
    SetFixtureGroup(c);
}

// Two members of one group already ignore each other. To make such a pair collide again, `a`
// leaves the group first, which writes the pair into both lists, and the calls below then strike
// out just that pair. The other members still ignore `a`.
void PhysicsWorld::IgnoreCollision(const ColliderBase& a, const ColliderBase& b, bool ignore) {
    ClaimIgnores(a);
    ClaimIgnores(b);
    const bool grouped = a.collisionGroup_ != 0 && a.collisionGroup_ == b.collisionGroup_;
    if (grouped && ignore) return;
    if (grouped) LeaveGroup(a);
    SetPartner(a.ignoredPartners_, b.instanceId(), ignore);
    SetPartner(b.ignoredPartners_, a.instanceId(), ignore);
    if (a.shape_) Refilter(a.shape_);
    if (b.shape_) Refilter(b.shape_);
}

// Gives all the colliders one group instead of listing each pair: 20 colliders need 20 group
// entries where pairs would number 190. Null entries are skipped and repeated ones enter the group
// once.
void PhysicsWorld::IgnoreCollisionsAmong(const std::vector<ColliderBase*>& colliders) {
    // Box2D keeps the group in 16 bits, so 32767 is the highest number available. Numbers are not
    // reused until Clear, and once they run out the pairs are listed one by one.
    if (groups_.size() >= static_cast<std::size_t>(std::numeric_limits<int16>::max())) {
        for (std::size_t i = 0; i < colliders.size(); ++i)
            for (std::size_t j = i + 1; j < colliders.size(); ++j)
                if (colliders[i] && colliders[j] && colliders[i] != colliders[j])
                    IgnoreCollision(*colliders[i], *colliders[j], true);
        return;
    }
    // Leaving an earlier group first turns its effect into partner entries, so older ignores
    // survive the move to the new group. This finishes for all colliders before the new number is
    // given out.
    for (ColliderBase* c : colliders)
        if (c) {
            ClaimIgnores(*c);
            LeaveGroup(*c);
        }
    groups_.emplace_back();
    const int group = static_cast<int>(groups_.size());
    for (ColliderBase* c : colliders)
        if (c && c->collisionGroup_ != group) {
            c->collisionGroup_ = group;
            groups_.back().emplace_back(c);
            SetFixtureGroup(*c);
        }
}

// Answers for ignores set on the two colliders only; layers that ignore each other are not looked
// at.
bool PhysicsWorld::GetIgnoreCollision(const ColliderBase& a, const ColliderBase& b) const {
    return Ignores(a, b, ignoreEpoch_);
}

// Both masks are changed together, since ShouldCollide reads just one of them. The shapes are then
// filtered again, so contacts between the two layers end or begin with the next step.
void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Error("IgnoreLayerCollision: layers are 0..31, got " + std::to_string(layerA) +
                   " and " + std::to_string(layerB));
        return;
    }
    std::uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
    if (ignore) {
        layerMasks_[layerA] &= ~bitB;
        layerMasks_[layerB] &= ~bitA;
    } else {
        layerMasks_[layerA] |= bitB;
        layerMasks_[layerB] |= bitA;
    }
    for (auto& s : shapes_) Refilter(s.get());
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return ((layerMasks_[layerA] >> layerB) & 1u) == 0;
}

// ---- stepping -------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    // Drawn poses have to go first, or they would be taken for moves made by code and end up in
    // the simulation.
    RestorePoses();  // never leave a drawn pose behind, nor a pointer to a dropped record
    std::vector<PhysicsBody*> moved;
    for (auto& b : bodies_)
        if (PoseStamp(b->transform) != b->stamp) moved.push_back(b.get());
    std::vector<PhysicsShape*> check;
    for (PhysicsBody* b : moved) {
        TeleportBody(b);
        // A shape's stamp stops below the body's transform, so a new scale on the body itself does
        // not show in it. The shapes of a moved body are therefore checked regardless of their
        // stamps.
        check.insert(check.end(), b->shapes.begin(), b->shapes.end());
    }
    for (auto& s : shapes_) {
        PhysicsShape* shape = s.get();
        if (!shape->body) continue;
        int layer = shape->object->layer();
        // A new layer changes only what the shape collides with, so its contacts are filtered
        // again and the fixtures stay.
        if (layer != shape->layer) {
            shape->layer = layer;
            Refilter(shape);
        }
        Transform* ct = shape->transform;
        if (ct != shape->body->transform && PoseStamp(ct, shape->body->transform) != shape->stamp)
            check.push_back(shape);
    }
    // Checking may attach shapes elsewhere and drop or add bodies, so it waits until the loops
    // over those lists are done. A shape listed twice is unchanged at its second check.
    for (PhysicsShape* shape : check) CheckShapeKey(shape);
}

// A kinematic body is given the velocity that would cover the distance in this one step, so it
// pushes what is in its way: from x = 2 to 2.5 in 0.02 s takes 25 m/s. A dynamic body is set down
// at the target and keeps its velocity.
void PhysicsWorld::ApplyMoveTargets(PhysicsBody* body, float dt) {
    b2Body* b = body->body;
    bool kinematic = b->GetType() == b2_kinematicBody;
    if (kinematic) {
        if (body->hasMoveTarget) {
            b->SetLinearVelocity((1.0f / dt) * (body->moveTarget - b->GetPosition()));
            body->movedLinear = true;
        }
        if (body->hasRotationTarget) {
            // Wrapping picks the shorter way round, so a target of 350 degrees seen from 10
            // degrees turns back by 20.
            b->SetAngularVelocity(WrapAngle(body->rotationTarget - b->GetAngle()) / dt);
            body->movedAngular = true;
        }
    } else if (b->GetType() == b2_dynamicBody) {
        b2Vec2 position = body->hasMoveTarget ? body->moveTarget : b->GetPosition();
        float angle = body->hasRotationTarget ? body->rotationTarget : b->GetAngle();
        b->SetTransform(position, angle);
        b->SetAwake(true);
    }
    // A target holds for one step. Static bodies drop theirs without moving.
    body->hasMoveTarget = false;
    body->hasRotationTarget = false;
}

void PhysicsWorld::Step(float dt) {
    // A world without bodies or joints has nothing to move, and Box2D carries nothing over
    // from such a step that a later one would use (new joints and contacts start without
    // impulses to warm-start from): most levels leave the flat world empty.
    if (bodies_.empty() && joints_.empty()) return;
    // The order matters: transforms moved by code reach the bodies first, joints are then made
    // between bodies that stand in place, and move targets come after that, so the sync does not
    // see them.
    SyncTransforms();
    MakeWaitingJoints();

    // One pass over the bodies: each record is cold by now, and joints' settings below move
    // no body, so where each body starts the step is known once its target is applied.
    for (auto& record : bodies_) {
        PhysicsBody* body = record.get();
        b2Body* b = body->body;
        if (body->hasMoveTarget || body->hasRotationTarget) ApplyMoveTargets(body, dt);
        if (b->GetType() == b2_staticBody) continue;
        // The start of the step is what ShowInterpolatedPoses blends from. It is taken after move
        // targets, so the jump of a dynamic body to its target is not drawn as a glide.
        body->hasStepStart = true;
        body->stepStartPosition = b->GetPosition();
        body->stepStartAngle = b->GetAngle();
    }
    for (auto& r : joints_)
        if (r->joint) r->component->BeforeStep(*r, dt);

    const double solverStart = FrameStats::Now();
    world_->Step(dt, PhysicsSystem::kVelocityIterations, PhysicsSystem::kPositionIterations);
    FrameStats::instance().AddSolver(FrameStats::Now() - solverStart);

    // Poses are written before breaks and contacts are noted. Components hear of neither here;
    // that waits for DeliverEvents.
    WriteBack();
    CheckJointBreaks(dt);
    if (reportsContacts_) GatherContacts();
}

// Rebuilds a 3D pose from a planar one with the z and tilt that AddBody or TeleportBody saved.
// Writing raises the transform's change count, so callers have to refresh the stamps or the body
// will look moved by code.
void PhysicsWorld::WritePose(PhysicsBody* body, const b2Vec2& position, float angle) {
    glm::quat q = RotationAboutZ(angle);
    if (body->restRotation != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) q = q * body->restRotation;
    body->transform->SetPositionAndRotation(glm::vec3(position.x, position.y, body->z), q);
}

// Copies the solver's result to the transforms and rebuilds the write order if bodies, types or
// depths have changed. Static bodies are left out, as the solver does not move them.
void PhysicsWorld::WriteBack() {
    if (orderDirty_) {
        writeOrder_.clear();
        for (auto& b : bodies_)
            if (b->body->GetType() != b2_staticBody) writeOrder_.push_back(b.get());
        // Parents first, so that writing a parent does not move a child already written.
        std::stable_sort(
            writeOrder_.begin(), writeOrder_.end(),
            [](const PhysicsBody* a, const PhysicsBody* b) { return a->depth < b->depth; });
        orderDirty_ = false;
    }
    for (PhysicsBody* body : writeOrder_) {
        b2Body* b = body->body;
        float w = b->GetAngularVelocity();
        // The limit is applied after the solver, so it bounds the speed carried into the next
        // step; the sign of the spin is kept.
        if (std::fabs(w) > body->maxAngularVelocity)
            b->SetAngularVelocity(std::copysign(body->maxAngularVelocity, w));
        // The velocity that ApplyMoveTargets gave a kinematic body was meant for one step. Without
        // this reset the body would drift on past its target.
        if (body->movedLinear) b->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        if (body->movedAngular) b->SetAngularVelocity(0.0f);
        body->movedLinear = body->movedAngular = false;
        // A sleeping body stands where it was written, unless a parent was written since.
        if (!b->IsAwake() && PoseStamp(body->transform) == body->stamp) continue;
        WritePose(body, b->GetPosition(), b->GetAngle());
        body->written = true;
    }
    // Stamps are taken once all poses are written, so each sum includes the writes to the body's
    // parents. SyncTransforms then does not mistake the simulation's own writes for moves by code.
    for (PhysicsBody* body : writeOrder_)
        if (body->written) {
            body->stamp = PoseStamp(body->transform);
            body->written = false;
        }
}

// ---- drawing between steps ------------------------------------------------------------------

void PhysicsWorld::ShowInterpolatedPoses(float alpha) {
    // Starts from the simulated poses, so calling it for several frames between two steps does not
    // build one blend on another.
    RestorePoses();
    // Written so that a NaN alpha fails as well. An alpha of 1 needs no blend because the
    // transforms already stand at the end of the step. While the order is dirty the write list may
    // name dropped records, so nothing is drawn in between.
    if (!(alpha >= 0.0f && alpha < 1.0f) || orderDirty_) return;
    // Notes which bodies and shapes agree with their stamps before any drawn pose is written.
    // RestorePoses renews the stamps of these alone, so a transform moved by code keeps its
    // mismatch and is still picked up by SyncTransforms.
    for (auto& b : bodies_)
        if (PoseStamp(b->transform) == b->stamp) agreeingBodies_.push_back(b.get());
    for (auto& s : shapes_) {
        PhysicsShape* shape = s.get();
        if (!shape->body) continue;
        Transform* ct = shape->collider->transform();
        if (ct != shape->body->transform && PoseStamp(ct, shape->body->transform) == shape->stamp)
            agreeingShapes_.push_back(shape);
    }
    for (PhysicsBody* body : writeOrder_) {
        const b2Body* b = body->body;
        // A transform that code has moved since the step shows where the code put it.
        if (!body->hasStepStart || !b->IsAwake() || PoseStamp(body->transform) != body->stamp)
            continue;
        const b2Vec2& end = b->GetPosition();
        const float endAngle = b->GetAngle();
        if (end == body->stepStartPosition && endAngle == body->stepStartAngle) continue;
        // With a start at 2, an end at 3 and alpha 0.25, the body is shown at 2.25. The angles
        // need no wrapping, since Box2D counts turns on rather than starting over.
        WritePose(body, body->stepStartPosition + alpha * (end - body->stepStartPosition),
                  body->stepStartAngle + alpha * (endAngle - body->stepStartAngle));
        shownBodies_.push_back(body);
    }
}

// Sets the shown transforms back to the poses of their bodies and does nothing if none are shown.
// Whatever was written to a shown transform in the meantime is overwritten, so code that moves
// objects has to run after this call.
void PhysicsWorld::RestorePoses() {
    // The same writes as the step's write-back, parents first, so every transform ends
    // bit for bit where the simulation left it.
    for (PhysicsBody* body : shownBodies_)
        WritePose(body, body->body->GetPosition(), body->body->GetAngle());
    // Both the drawing and the restoring raised change counts. Bodies and shapes that agreed
    // beforehand get new stamps, otherwise the next sync would teleport bodies nobody moved.
    if (!shownBodies_.empty()) {
        for (PhysicsBody* body : agreeingBodies_) body->stamp = PoseStamp(body->transform);
        for (PhysicsShape* shape : agreeingShapes_)
            shape->stamp = PoseStamp(shape->collider->transform(), shape->body->transform);
    }
    shownBodies_.clear();
    agreeingBodies_.clear();
    agreeingShapes_.clear();
}

// ---- contacts -------------------------------------------------------------------------------

void PhysicsWorld::BeginContact(b2Contact* contact) {
    // Box2D reports contacts between fixtures, while components hear about colliders. All contacts
    // between the same two colliders are gathered in one pair, so a collider of many pieces enters
    // once. The count covers every contact, including those without records.
    ++touchingContacts_;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    PhysicsShape* sa = ShapeOf(fa);
    PhysicsShape* sb = ShapeOf(fb);
    if (!sa || !sb) return;
    auto [it, inserted] = pairs_.try_emplace(KeyOf(*sa->collider, *sb->collider));
    ContactPair& pair = it->second;
    // The collider with the lower id becomes `colliderA`, matching the key, whichever fixture
    // Box2D lists first. Normals, impulses and velocities of the pair are all stored in the sense
    // from a to b.
    bool aFirst = sa->collider->instanceId() < sb->collider->instanceId();
    if (inserted) {
        pair.colliderA = aFirst ? sa->collider : sb->collider;
        pair.colliderB = aFirst ? sb->collider : sa->collider;
        pair.flat = dynamic_cast<Collider2D*>(pair.colliderA.get()) != nullptr;
    }
    // Only the first contact of a touch sets these, so further pieces coming into contact do not
    // change the speed of the impact.
    if (pair.contacts.empty()) {
        pair.began = true;
        pair.trigger = fa->IsSensor() || fb->IsSensor();
        b2Body* bodyA = (aFirst ? fa : fb)->GetBody();
        b2Body* bodyB = (aFirst ? fb : fa)->GetBody();
        // Triggers have no manifold points, so the midpoint between the two centres of mass stands
        // in as the place where the velocities are compared.
        b2Vec2 point = 0.5f * (bodyA->GetWorldCenter() + bodyB->GetWorldCenter());
        if (contact->GetManifold()->pointCount > 0) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            point = wm.points[0];
        }
        pair.relativeVelocity = bodyB->GetLinearVelocityFromWorldPoint(point) -
                                bodyA->GetLinearVelocityFromWorldPoint(point);
    }
    pair.contacts.push_back(contact);
}

// The pair stays in the table even with its last contact gone, because DeliverEvents still has to
// send the exit. This can run outside a step too, when fixtures are destroyed or a body is
// removed.
void PhysicsWorld::EndContact(b2Contact* contact) {
    --touchingContacts_;
    PhysicsShape* sa = ShapeOf(contact->GetFixtureA());
    PhysicsShape* sb = ShapeOf(contact->GetFixtureB());
    if (!sa || !sb) return;
    auto it = pairs_.find(KeyOf(*sa->collider, *sb->collider));
    if (it != pairs_.end()) std::erase(it->second.contacts, contact);
}

// Adds up the impulses, as one pair may have several contacts and a contact may be solved more
// than once in a step. The sign turns Box2D's direction, from its fixture A to B, into the pair's
// own.
void PhysicsWorld::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    PhysicsShape* sa = ShapeOf(contact->GetFixtureA());
    PhysicsShape* sb = ShapeOf(contact->GetFixtureB());
    if (!sa || !sb) return;
    auto it = pairs_.find(KeyOf(*sa->collider, *sb->collider));
    if (it == pairs_.end()) return;
    ContactPair& pair = it->second;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    float sign = sa->collider == pair.colliderA.raw() ? 1.0f : -1.0f;
    b2Vec2 tangent = b2Cross(wm.normal, 1.0f);
    for (int i = 0; i < impulse->count; ++i)
        pair.solvedImpulse +=
            sign * (impulse->normalImpulses[i] * wm.normal + impulse->tangentImpulses[i] * tangent);
    pair.solved = true;
}

// Turns the live contacts into plain points, separations and impulses, so that events can be sent
// later without touching Box2D's contacts. Points are rebuilt each step, and the solver's sums are
// moved over and reset for the next one.
void PhysicsWorld::GatherContacts() {
    for (auto& [key, pair] : pairs_) {
        pair.points.clear();
        pair.separations.clear();
        // A sleeping pair is not solved: it keeps the impulse of its last solved step.
        bool solved = pair.solved;
        pair.impulse = solved ? pair.solvedImpulse : b2Vec2(0.0f, 0.0f);
        pair.solvedImpulse = b2Vec2(0.0f, 0.0f);
        pair.solved = false;
        for (b2Contact* c : pair.contacts) {
            const b2Manifold* m = c->GetManifold();
            if (m->pointCount == 0) continue;
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            // Box2D's normal points from its fixture A to B; ours from a to b.
            float sign = ShapeOf(c->GetFixtureA())->collider == pair.colliderA.raw() ? 1.0f : -1.0f;
            pair.normal = sign * wm.normal;
            b2Vec2 tangent = b2Cross(wm.normal, 1.0f);
            for (int i = 0; i < m->pointCount; ++i) {
                pair.points.push_back(wm.points[i]);
                pair.separations.push_back(wm.separations[i]);
                // With no solver result this step, the impulses still stored in the manifold are
                // used, so a body resting asleep goes on reporting the load it carries.
                if (!solved)
                    pair.impulse += sign * (m->points[i].normalImpulse * wm.normal +
                                            m->points[i].tangentImpulse * tangent);
            }
        }
    }
}

void PhysicsWorld::DeliverEvents() {
    // Tells Clear that a hook may be running, so that it does not empty the table under this loop.
    // Each check of `clearedWhileDelivering_` follows a send for the same reason: the world may
    // have been emptied in it.
    delivering_ = true;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        ContactPair& pair = it->second;
        bool touching = !pair.contacts.empty();
        bool was = pair.wasTouching;
        bool began = pair.began;
        // The state is moved on before the hooks run, so that contacts they cause are recorded as
        // new and not wiped afterwards.
        pair.wasTouching = touching;
        pair.began = false;
        // A touch that began and ended since the last delivery has `began` set but no contacts
        // left. It gets an enter here and an exit below in the same call, so each enter is
        // matched. A pair that was touching and still is gets only a stay.
        if (!was && (touching || began)) SendPair(pair, Phase::enter);
        if (clearedWhileDelivering_) break;
        if (was && touching) SendPair(pair, Phase::stay);
        if (clearedWhileDelivering_) break;
        if (!touching && (was || began)) SendPair(pair, Phase::exit);
        if (clearedWhileDelivering_) break;
        // Checked again after the hooks, since one of them may have started a new touch; such a
        // pair stays for the next delivery.
        if (!pair.wasTouching && pair.contacts.empty() && !pair.began)
            it = pairs_.erase(it);
        else
            ++it;
    }
    if (!clearedWhileDelivering_) {
        std::vector<JointBreak> breaks;
        // The list is swapped out first, so breaks recorded while the hooks run wait for the next
        // delivery.
        breaks.swap(breaks_);
        for (const JointBreak& b : breaks) {
            Joint* joint = b.joint.get();
            if (!joint) continue;
            float force = b.force;
            SendToObject(joint->gameObject(), b.joint,
                         [force](Component* c) { c->OnJointBreak(force); });
            // The joint is destroyed only after the components have heard of the break, and only
            // if none of them has destroyed it already.
            if (Joint* still = b.joint.get()) Destroy(still);
        }
    }
    // The clearing that Clear put off, done now that no iterator points into the table.
    if (clearedWhileDelivering_) pairs_.clear();
    clearedWhileDelivering_ = false;
    delivering_ = false;
}

namespace {

// What the main world and the flat world send differently: collider and collision types and
// the hooks called.
struct MainWorldHooks {
    using ColliderType = Collider;
    using CollisionType = Collision;
    static glm::vec3 Vector(const b2Vec2& v) { return ToVec3(v); }
    // The number is the value of Phase, passed as an int: 0 for enter, 1 for stay, 2 for exit. The
    // functions here depend on that numbering.
    static void Trigger(Component* c, Collider& other, int phase) {
        if (phase == 0) c->OnTriggerEnter(other);
        if (phase == 1) c->OnTriggerStay(other);
        if (phase == 2) c->OnTriggerExit(other);
    }
    static void Contact(Component* c, const Collision& collision, int phase) {
        if (phase == 0) c->OnCollisionEnter(collision);
        if (phase == 1) c->OnCollisionStay(collision);
        if (phase == 2) c->OnCollisionExit(collision);
    }
    static void AddPoint(Collision& c, const b2Vec2& point, const b2Vec2& normal, float separation,
                         Collider* self, Collider* other) {
        c.contacts.push_back({ToVec3(point), ToVec3(normal), separation, self, other});
    }
    // Does nothing: the main world's collision has no field for the receiving collider, but the
    // shared code calls this for both kinds.
    static void SetSelf(Collision&, Collider*) {}
};

struct FlatWorldHooks {
    using ColliderType = Collider2D;
    using CollisionType = Collision2D;
    static glm::vec2 Vector(const b2Vec2& v) { return {v.x, v.y}; }
    static void Trigger(Component* c, Collider2D& other, int phase) {
        if (phase == 0) c->OnTriggerEnter2D(other);
        if (phase == 1) c->OnTriggerStay2D(other);
        if (phase == 2) c->OnTriggerExit2D(other);
    }
    static void Contact(Component* c, const Collision2D& collision, int phase) {
        if (phase == 0) c->OnCollisionEnter2D(collision);
        if (phase == 1) c->OnCollisionStay2D(collision);
        if (phase == 2) c->OnCollisionExit2D(collision);
    }
    static void AddPoint(Collision2D& c, const b2Vec2& point, const b2Vec2& normal,
                         float separation, Collider2D* self, Collider2D* other) {
        c.contacts.push_back({{point.x, point.y}, {normal.x, normal.y}, separation, self, other});
    }
    static void SetSelf(Collision2D& c, Collider2D* self) { c.otherCollider = self; }
};

}  // namespace

// Chooses the hooks by the kind of world the pair came from. The collision objects are reused from
// call to call, so their point lists need no new memory each time, and a hook that wants to keep
// the data has to copy it.
void PhysicsWorld::SendPair(const ContactPair& pair, Phase phase) {
    ColliderBase* a = pair.colliderA.get();
    ColliderBase* b = pair.colliderB.get();
    // A collider destroyed while touching has nobody left to be reported as.
    if (!a || !b) return;
    if (pair.flat)
        SendPairIn<FlatWorldHooks>(pair, phase, flatScratch_);
    else
        SendPairIn<MainWorldHooks>(pair, phase, scratch_);
}

// Sends a pair to both sides, a first. A hook on the first side may destroy either collider, so
// both are tested again before the second side is told.
template <class Hooks>
void PhysicsWorld::SendPairIn(const ContactPair& pair, Phase phase,
                              typename Hooks::CollisionType& scratch) {
    using C = typename Hooks::ColliderType;
    int phaseIndex = static_cast<int>(phase);
    if (pair.trigger) {
        auto sendTo = [&](const Ref<ColliderBase>& self, const Ref<ColliderBase>& other) {
            auto send = [&](Component* c) {
                // Looked up for each component, because the hook of the one before may have
                // destroyed the other collider.
                C* o = static_cast<C*>(other.get());
                if (o) Hooks::Trigger(c, *o, phaseIndex);
            };
            GameObject* go = self->gameObject();
            auto* rb = static_cast<C*>(self.get())->attachedRigidbody();
            GameObject* bodyObject = rb ? rb->gameObject() : nullptr;
            SendToObject(go, self, send);
            // A collider on a child reports to its own object and also to the object with the
            // rigidbody. The comparison keeps an object that holds both from hearing twice.
            if (bodyObject && bodyObject != go) SendToObject(bodyObject, self, send);
        };
        sendTo(pair.colliderA, pair.colliderB);
        if (pair.colliderA && pair.colliderB) sendTo(pair.colliderB, pair.colliderA);
        return;
    }
    SendCollisionIn<Hooks>(pair, true, phase, scratch);
    if (pair.colliderA && pair.colliderB) SendCollisionIn<Hooks>(pair, false, phase, scratch);
}

// Fills the collision as seen from one side, `self`, and sends it to that collider's object and
// its rigidbody's object.
template <class Hooks>
void PhysicsWorld::SendCollisionIn(const ContactPair& pair, bool toA, Phase phase,
                                   typename Hooks::CollisionType& c) {
    using C = typename Hooks::ColliderType;
    C* self = static_cast<C*>((toA ? pair.colliderA : pair.colliderB).get());
    C* other = static_cast<C*>((toA ? pair.colliderB : pair.colliderA).get());
    if (!self || !other) return;
    // The pair's normal points from a to b, and each receiver wants it pointing at itself. With a
    // to the left of b the stored normal is (1, 0): a is told (-1, 0) and b is told (1, 0).
    float sign = toA ? -1.0f : 1.0f;  // towards self
    c.collider = other;
    Hooks::SetSelf(c, self);
    c.rigidbody = other->attachedRigidbody();
    c.gameObject = other->gameObject();
    c.transform = other->transform();
    // The stored velocity is that of b relative to a. The two signs combine so that each side is
    // given the velocity of the other collider relative to itself.
    c.relativeVelocity = Hooks::Vector(-sign * pair.relativeVelocity);
    c.contacts.clear();
    c.impulse = {};
    // After the touch has ended there are no points or forces to report, so an exit carries empty
    // contacts and a zero impulse.
    if (phase != Phase::exit) {
        b2Vec2 normal = sign * pair.normal;
        for (std::size_t i = 0; i < pair.points.size(); ++i)
            Hooks::AddPoint(c, pair.points[i], normal, pair.separations[i], self, other);
        c.impulse = Hooks::Vector(sign * pair.impulse);
    }
    int phaseIndex = static_cast<int>(phase);
    auto send = [&](Component* comp) { Hooks::Contact(comp, c, phaseIndex); };
    const Ref<ColliderBase>& guard = toA ? pair.colliderA : pair.colliderB;
    GameObject* go = self->gameObject();
    auto* rb = self->attachedRigidbody();
    GameObject* bodyObject = rb ? rb->gameObject() : nullptr;
    SendToObject(go, guard, send);
    if (bodyObject && bodyObject != go) SendToObject(bodyObject, guard, send);
}

// Empties the world but keeps the object, its gravity and its layer masks. Components lose their
// records through the slots and have to be added again to take part.
void PhysicsWorld::Clear() {
    RestorePoses();  // never leave a drawn pose behind, nor a pointer to a dropped record
    for (auto& b : bodies_)
        if (b->slot) *b->slot = nullptr;
    for (auto& s : shapes_)
        if (s->slot) *s->slot = nullptr;
    for (auto& j : joints_)
        if (j->slot) *j->slot = nullptr;
    breaks_.clear();
    // Makes the ignore data of all colliders stale at once; ClaimIgnores resets each when it is
    // next used. The groups can then be dropped without visiting their members.
    ignoreEpoch_ = NewIgnoreEpoch();
    groups_.clear();
    writeOrder_.clear();
    orderDirty_ = true;
    // During delivery the table is still being walked, so the loop there is told to stop and
    // empties it itself.
    if (delivering_)
        clearedWhileDelivering_ = true;
    else
        pairs_.clear();
    b2Vec2 gravity = world_->GetGravity();
    world_ = std::make_unique<b2World>(gravity);
    touchingContacts_ = 0;
    ++jointGraphStamp_;
    world_->SetContactFilter(this);
    world_->SetDestructionListener(this);
    if (reportsContacts_) world_->SetContactListener(this);
    b2BodyDef ground;
    ground_ = world_->CreateBody(&ground);
    // The records go last, after the old Box2D world whose user data points at them.
    bodies_.clear();
    shapes_.clear();
    joints_.clear();
}

// ---- queries --------------------------------------------------------------------------------

std::vector<PhysicsWorld::Hit> PhysicsWorld::Raycast(const b2Vec2& from, const b2Vec2& to,
                                                     std::uint32_t mask, bool all) {
    // Casts from `from` to `to` and returns hits sorted from near to far: the nearest one, or with
    // `all` the nearest one on each collider.
    std::vector<Hit> hits;
    b2Vec2 ray = to - from;
    float length = ray.Length();
    // A ray without length has no direction, and the scaling below divides by the length. The form
    // of the test refuses NaN too.
    if (!(length > 0.0f)) return hits;
    b2Vec2 end = length > kLongestRay ? from + (kLongestRay / length) * ray : to;

    struct Callback final : b2RayCastCallback {
        std::vector<Hit>* hits;
        std::uint32_t mask;
        bool all, triggers;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            PhysicsShape* s = ShapeOf(f);
            // The return value steers Box2D: -1 passes over this fixture, 1 goes on with the whole
            // ray, and a fraction cuts the ray there so that farther fixtures drop out.
            if (!s || (f->IsSensor() && !triggers)) return -1.0f;
            if (((mask >> s->object->layer()) & 1u) == 0) return -1.0f;
            Hit hit{s->collider, point, normal, fraction};
            if (!all) {
                if (hits->empty())
                    hits->push_back(hit);
                else if (fraction < hits->front().fraction)
                    hits->front() = hit;
                return fraction;
            }
            // A collider may have several fixtures on the ray; it is reported once, with the
            // closest of them.
            for (Hit& h : *hits)
                if (h.collider == s->collider) {
                    if (fraction < h.fraction) h = hit;
                    return 1.0f;
                }
            hits->push_back(hit);
            return 1.0f;
        }
    } callback;
    callback.hits = &hits;
    callback.mask = mask;
    callback.all = all;
    callback.triggers = queriesHitTriggers_;
    world_->RayCast(&callback, from, end);
    // Fractions came back relative to the shortened ray and are turned into fractions of the one
    // asked for. A ray of 400000 m is cut to 100000, so a hit at 0.5 becomes 0.125.
    float scale = (end - from).Length() / length;
    for (Hit& h : hits) h.fraction *= scale;
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        // Hits at the same distance are ordered by id, so the result does not depend on the order
        // Box2D visited them in.
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return a.collider->instanceId() < b.collider->instanceId();
    });
    return hits;
}

std::vector<ColliderBase*> PhysicsWorld::Overlap(const b2Shape& shape, const b2Transform& transform,
                                                 std::uint32_t mask) {
    // The box query offers fixtures whose bounds come near; each is then tested exactly against
    // the shape. Returning true asks for the next fixture, so the search runs to its end.
    struct Callback final : b2QueryCallback {
        const b2Shape* shape;
        b2Transform transform;
        std::uint32_t mask;
        bool triggers;
        std::vector<ColliderBase*> found;
        bool ReportFixture(b2Fixture* f) override {
            PhysicsShape* s = ShapeOf(f);
            if (!s || (f->IsSensor() && !triggers)) return true;
            if (((mask >> s->object->layer()) & 1u) == 0) return true;
            // One touching fixture is enough for a collider, so its other fixtures need no test.
            if (std::find(found.begin(), found.end(), s->collider) != found.end()) return true;
            for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
                if (b2TestOverlap(shape, 0, f->GetShape(), i, transform,
                                  f->GetBody()->GetTransform())) {
                    found.push_back(s->collider);
                    break;
                }
            return true;
        }
    } callback;
    callback.shape = &shape;
    callback.transform = transform;
    callback.mask = mask;
    callback.triggers = queriesHitTriggers_;
    b2AABB box;
    // Both the bounds and the overlap test use child 0 of the given shape, so it should be a shape
    // with a single child, such as a circle or a polygon.
    shape.ComputeAABB(&box, transform, 0);
    world_->QueryAABB(&callback, box);
    std::sort(callback.found.begin(), callback.found.end(),
              [](const ColliderBase* a, const ColliderBase* b) {
                  return a->instanceId() < b->instanceId();
              });
    return callback.found;
}

b2Vec2 PhysicsWorld::ClosestPoint(const ColliderBase& collider, const b2Vec2& point,
                                  bool* inside) const {
    // Takes the nearest point over all fixtures, or `point` itself as soon as one contains it. A
    // collider without a shape in this world, or one without fixtures, also gives `point` back,
    // with `inside` false; that flag is what tells the cases apart.
    if (inside) *inside = false;
    const PhysicsShape* s = collider.shape_;
    if (!s || collider.world_ != this) return point;
    b2Vec2 best = point;
    float bestDistance = std::numeric_limits<float>::infinity();
    auto consider = [&](const b2Vec2& p) {
        float d = b2Distance(p, point);
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    };
    for (b2Fixture* f : s->fixtures) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        const b2Shape* shape = f->GetShape();
        if (shape->GetType() == b2Shape::e_circle) {
            auto* circle = static_cast<const b2CircleShape*>(shape);
            b2Vec2 c = b2Mul(xf, circle->m_p);
            float d = b2Distance(point, c);
            if (d <= circle->m_radius) {
                if (inside) *inside = true;
                return point;
            }
            // The point is outside here, so `d` is larger than the radius and not zero. For a
            // circle of radius 1 at the origin and the point (3, 0) this gives (1, 0).
            consider(c + (circle->m_radius / d) * (point - c));
            continue;
        }
        // Only solid outlines have an inside. Edges go straight to the distance search, even when
        // they form a closed loop.
        if (shape->GetType() == b2Shape::e_polygon && f->TestPoint(point)) {
            if (inside) *inside = true;
            return point;
        }
        for (int32 i = 0; i < shape->GetChildCount(); ++i) {
            b2DistanceInput input;
            input.proxyA.Set(shape, i);
            input.proxyB.Set(&point, 1, 0.0f);
            input.transformA = xf;
            input.transformB.SetIdentity();
            // Box2D gives polygons and edges a thin skin as a radius. Leaving it out puts the
            // answer on the outline itself.
            input.useRadii = false;
            b2SimplexCache cache;
            // An empty cache makes the search start from scratch; b2Distance reads the count
            // before anything else in it.
            cache.count = 0;
            b2DistanceOutput output;
            b2Distance(&output, &cache, &input);
            consider(output.pointA);
        }
    }
    return best;
}
