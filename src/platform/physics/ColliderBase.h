#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/ColliderPiece.h"
#include "platform/physics/PhysicsMaterial.h"

class PhysicsWorld;
struct PhysicsBody;
struct PhysicsShape;

// What the colliders of both physics worlds share: the trigger flag, the surface material
// and the fixtures' life. An enabled collider on an active object has fixtures on the nearest
// body up its parents (its own object's included), or on a static body of its own.
class ColliderBase : public Component {
public:
    ~ColliderBase() override;

    // A trigger reports overlaps and pushes nothing.
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    const PhysicsMaterial& material() const { return material_; }
    void setMaterial(const PhysicsMaterial& material);

    // The shape as primitives in the object's local space, before its scale.
    virtual void Pieces(std::vector<ColliderPiece>& out) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Makes the fixtures again after a shape field changed.
    void Rebuild();
    // The world this collider lives in; null when the engine has no physics.
    virtual PhysicsWorld* TargetWorld() const = 0;
    // The body its fixtures belong on: the nearest enabled body up the parents, or null.
    virtual PhysicsBody* FindOwnerBody() const = 0;

    template <class V>
    void BaseFields(V& v) {
        v("isTrigger", isTrigger_);
        v("material", material_);
    }

    PhysicsShape* shape_ = nullptr;
    PhysicsWorld* world_ = nullptr;  // where shape_ lives; meaningful while shape_ is set

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    PhysicsMaterial material_;
    // The colliders this one never touches (instance ids) and the group of colliders it never
    // touches (0: none), kept by the world that set them, valid while `ignoredEpoch_` is that
    // world's current one.
    mutable std::vector<std::uint64_t> ignoredPartners_;
    mutable int collisionGroup_ = 0;
    mutable std::uint64_t ignoredEpoch_ = 0;
};
