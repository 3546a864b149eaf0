#pragma once

#include <cstdint>
#include <memory>

// The liveness flag shared between an object and every Ref to it. It outlives the object,
// so a Ref can tell that its target is gone without touching freed memory.
struct LifeToken {
    bool alive = true;
};

// Base of everything a Ref can point to: game objects and components.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    // False once the object has been destroyed (at the end of the frame of Destroy, or at
    // once for DestroyImmediate).
    bool alive() const { return token_->alive; }
    // True between Destroy and the end of the frame.
    bool destroyPending() const { return destroyPending_; }
    std::uint64_t instanceId() const { return id_; }

protected:
    Object();

private:
    friend class World;
    std::shared_ptr<LifeToken> token_;
    std::uint64_t id_;
    bool destroyPending_ = false;
};

// Destroys a game object (with its children) or a component at the end of the frame.
void Destroy(Object* object);
// Destroys at once: hooks run and the memory is freed before the call returns.
void DestroyImmediate(Object* object);
