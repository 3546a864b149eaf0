#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsJoint.h"
#include "platform/physics/PhysicsShape.h"

class ColliderBase;
class GameObject;
class Transform;

// One Box2D world and the bookkeeping around it (inside the physics layer only; game code goes
// through the components, Physics and Physics2D): bodies, fixtures and joints made from
// components, the layer matrix and ignored pairs, contacts gathered during a step and handed
// out after it, and queries. Nothing here is called from inside a Box2D callback except the
// listener methods, which only count and measure.
class PhysicsWorld final : private b2ContactListener,
                           private b2ContactFilter,
                           private b2DestructionListener {
public:
    // `reportsContacts`: collision and trigger callbacks are gathered and delivered.
    explicit PhysicsWorld(bool reportsContacts);

    // What Box2D handles in float precision: bodies and joint anchors within kMaxCoordinate
    // of the origin on each axis, a collider's pieces within kMaxSize of their body's origin,
    // masses from kMinMass to kMaxMass. Beyond them it trips its assertions or turns poses
    // into NaN; a body is held at the edge, a piece or joint beyond them is left out, a mass
    // is clamped, each with an error line naming the object.
    static constexpr float kMaxCoordinate = 1.0e5f;  // m
    static constexpr float kMaxSize = 1.0e4f;        // m
    static constexpr float kMinMass = 1.0e-6f;       // kg
    static constexpr float kMaxMass = 1.0e9f;        // kg
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    b2World& box2d() { return *world_; }
    glm::vec2 gravity() const;
    void setGravity(const glm::vec2& gravity);
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    // ---- bodies ----
    // A body at the transform's world pose; `*slot` is cleared when the world drops it.
    PhysicsBody* AddBody(Component* owner, PhysicsBody** slot, Transform* transform,
                         b2BodyType type, Rigidbody* rigidbody);
    // Removes the body and its joints; its colliders that stay enabled move to the next body
    // up their parents or become static.
    void RemoveBody(PhysicsBody* body);
    // Moves the colliders among `candidates` whose nearest body is now `body` onto it.
    void AdoptShapes(PhysicsBody* body, const std::vector<ColliderBase*>& candidates);
    // Mass, centre of mass and inertia from the body's settings and solid fixtures.
    void ApplyMass(PhysicsBody* body);
    void SetBodyType(PhysicsBody* body, b2BodyType type);

    // ---- shapes ----
    PhysicsShape* AddShape(ColliderBase* collider, PhysicsShape** slot);
    void RemoveShape(PhysicsShape* shape);
    // Fixtures made again (fields changed); the body may change too.
    void RebuildShape(PhysicsShape* shape);

    // ---- joints ----
    PhysicsJoint* AddJoint(Joint* joint, PhysicsJoint** slot);
    void RemoveJoint(PhysicsJoint* joint);
    // Destroys the Box2D joint and makes it again now if both bodies exist.
    void RemakeJoint(PhysicsJoint* joint);
    // Makes the joints that were waiting for a body, where both bodies now exist.
    void MakeWaitingJoints();

    // ---- filtering ----
    void IgnoreCollision(const ColliderBase& a, const ColliderBase& b, bool ignore);
    // Every pair of `colliders` stops touching, as IgnoreCollision on each pair would do, but
    // kept as one group that Box2D's pair finding turns away from the fixtures alone.
    void IgnoreCollisionsAmong(const std::vector<ColliderBase*>& colliders);
    bool GetIgnoreCollision(const ColliderBase& a, const ColliderBase& b) const;
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // ---- stepping ----
    // Transforms moved by code to bodies, colliders moved on their bodies, layer changes.
    void SyncTransforms();
    // One step of `dt` seconds with everything around it, joint breaks included.
    void Step(float dt);
    // Collision, trigger and joint-break callbacks of the last step.
    void DeliverEvents();
    // Box2D contacts touching now (triggers' overlaps included), counted as they begin and
    // end rather than by a walk over every contact.
    int touchingContacts() const { return touchingContacts_; }
    // For drawing only: moving bodies' transforms shown `alpha` (0..1) of the way from where
    // the last step started to where it ended, so motion looks smooth when frames come faster
    // than steps (slow motion above all). RestorePoses puts every transform back exactly and
    // nothing of the simulation notices; call nothing else in between.
    void ShowInterpolatedPoses(float alpha);
    void RestorePoses();
    // Drops everything made from components; settings stay.
    void Clear();

    // ---- queries ----
    struct Hit {
        ColliderBase* collider = nullptr;
        b2Vec2 point{0.0f, 0.0f};
        b2Vec2 normal{0.0f, 0.0f};
        float fraction = 0.0f;  // of the ray's length
    };
    // Nearest hit only (`all` false) or every collider once at its nearest hit, nearest
    // first. A zero ray finds nothing.
    std::vector<Hit> Raycast(const b2Vec2& from, const b2Vec2& to, std::uint32_t mask, bool all);
    // Colliders overlapping `shape` placed at `transform`, in the order they were enabled.
    std::vector<ColliderBase*> Overlap(const b2Shape& shape, const b2Transform& transform,
                                       std::uint32_t mask);
    // Nearest surface point of the collider, or `point` when inside (or without fixtures).
    b2Vec2 ClosestPoint(const ColliderBase& collider, const b2Vec2& point,
                        bool* inside = nullptr) const;

    // The pose the physics works with for a transform: world position and angle about z.
    static b2Transform PoseOf(const Transform& transform);
    // Sum of change counts from `t` up to `stop` (exclusive; null: the root).
    static unsigned PoseStamp(const Transform* t, const Transform* stop = nullptr);
    // Moves on whenever any world makes or loses a Box2D joint or loses a body, so that what
    // a walk over the joint graph found stays good while the stamp is the same. Shared by all
    // worlds: a world made anew may reuse the addresses of one gone.
    static std::uint64_t JointGraphStamp() { return jointGraphStamp_; }

private:
    // Two colliders whose fixtures touch (or did until the last step). `a` is the collider
    // made first.
    struct ContactPair {
        Ref<ColliderBase> colliderA;
        Ref<ColliderBase> colliderB;
        std::vector<b2Contact*> contacts;  // touching Box2D contacts of the pair
        bool wasTouching = false;          // at the last delivery
        bool began = false;                // a contact began since the last delivery
        bool trigger = false;
        bool flat = false;  // two Collider2D of the flat world, told apart once when made
        b2Vec2 relativeVelocity{0.0f, 0.0f};  // of b relative to a when the pair began, m/s
        // Gathered after each step, normal and impulse from a towards b.
        std::vector<b2Vec2> points;
        std::vector<float> separations;
        b2Vec2 normal{0.0f, 0.0f};
        b2Vec2 impulse{0.0f, 0.0f};  // on b, N·s
        // What the solver reported during the step, fast-impact sub-steps included (Box2D
        // keeps no impulse of those in the manifold, so a fast hit would report none).
        b2Vec2 solvedImpulse{0.0f, 0.0f};
        bool solved = false;
    };
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    struct JointBreak {
        Ref<Joint> joint;
        float force = 0.0f;
    };

    // b2ContactListener / b2ContactFilter / b2DestructionListener.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    void BuildFixtures(PhysicsShape* shape);
    void DestroyFixtures(PhysicsShape* shape);
    // Puts the shape's fixtures on `body` (null: a static body of its own).
    void AttachShape(PhysicsShape* shape, PhysicsBody* body);
    void DestroyBodyRecord(PhysicsBody* body);
    void Refilter(PhysicsShape* shape);
    void TryMakeJoint(PhysicsJoint* joint);
    void DropJoint(PhysicsJoint* joint);
    void TeleportBody(PhysicsBody* body);
    // MovePosition and MoveRotation targets set for the coming step of `dt` seconds.
    void ApplyMoveTargets(PhysicsBody* body, float dt);
    void WriteBack();
    // The transform set to a body pose (world metres and radians about z), keeping its z and
    // its turn out of the plane.
    static void WritePose(PhysicsBody* body, const b2Vec2& position, float angle);
    void CheckJointBreaks(float dt);
    void GatherContacts();
    enum class Phase { enter, stay, exit };
    void SendPair(const ContactPair& pair, Phase phase);
    // Hooks: the collider and collision types and callbacks of the world the pair is in.
    template <class Hooks>
    void SendPairIn(const ContactPair& pair, Phase phase, typename Hooks::CollisionType& scratch);
    template <class Hooks>
    void SendCollisionIn(const ContactPair& pair, bool toA, Phase phase,
                         typename Hooks::CollisionType& scratch);
    void CheckShapeKey(PhysicsShape* shape);
    static PairKey KeyOf(const ColliderBase& a, const ColliderBase& b);
    static PhysicsShape* ShapeOf(b2Fixture* fixture);

    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;  // what joints without a connected body hold on to
    bool reportsContacts_;
    bool queriesHitTriggers_ = true;
    std::array<std::uint32_t, 32> layerMasks_;  // bit b of entry a: layers a and b collide
    // Collider pairs that never touch are kept on the colliders themselves, and so are
    // groups of colliders that never touch one another (a figure's limbs). Box2D asks about
    // every overlap of two fixtures a step brings, which a figure's own limbs make all the
    // time; a group lives in its fixtures' filter data too, so that question is answered
    // from the two fixtures without a visit to either collider. A new epoch (Clear) forgets
    // every pair and group at once.
    static bool Ignores(const ColliderBase& a, const ColliderBase& b, std::uint64_t epoch);
    // Starts the collider's records afresh if they belong to an earlier epoch.
    void ClaimIgnores(const ColliderBase& c);
    // The collider leaves its group, keeping every pair of it as an ignored pair of its own.
    void LeaveGroup(const ColliderBase& c);
    void SetFixtureGroup(const ColliderBase& c);
    // The filter group of the collider's fixtures.
    static int16 FixtureGroup(const ColliderBase& c, std::uint64_t epoch);
    std::uint64_t ignoreEpoch_;
    // Members of group g at g - 1; Box2D keeps a group in 16 bits, so past the last one the
    // pairs are ignored one by one.
    std::vector<std::vector<Ref<ColliderBase>>> groups_;

    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    std::vector<std::unique_ptr<PhysicsShape>> shapes_;
    std::vector<std::unique_ptr<PhysicsJoint>> joints_;
    std::map<PairKey, ContactPair> pairs_;
    std::vector<JointBreak> breaks_;
    std::vector<PhysicsBody*> writeOrder_;  // moving bodies, parents first
    bool orderDirty_ = true;
    // While poses are shown interpolated: the bodies moved for it, and the bodies and shapes
    // whose transforms agreed with the simulation (stamped again on restoring).
    std::vector<PhysicsBody*> shownBodies_;
    std::vector<PhysicsBody*> agreeingBodies_;
    std::vector<PhysicsShape*> agreeingShapes_;
    Collision scratch_;
    Collision2D flatScratch_;
    int touchingContacts_ = 0;
    bool delivering_ = false;
    bool clearedWhileDelivering_ = false;
    static inline std::uint64_t jointGraphStamp_ = 1;
};
