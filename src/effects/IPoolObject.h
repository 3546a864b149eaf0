#pragma once

// Anything that can wait in a pool under a group key of type K.
template <class K>
class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    virtual K Group() const = 0;
    // Taken out of the pool for reuse.
    virtual void Create() = 0;
    // Put into the pool.
    virtual void OnPush() = 0;
    // The pool refused it.
    virtual void FailedPush() = 0;
};
