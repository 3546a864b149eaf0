/*
 * Hands out effect objects, reusing a pooled one of the template's group before instantiating a
 * copy. Used objects come back through Push under their group name, and a later PopOrCreate for
 * the same group can take them out again.
 */
#pragma once

#include <string>

#include "effects/OrvexPoolObject.h"
#include "effects/PoolManager.h"
#include "game/SinglentonKestrin.h"
#include "platform/core/GameObject.h"

// The shared pool of effect objects; makes a fresh copy of a template when none waits.
class OrvexPoolManager : public SinglentonKestrin<OrvexPoolManager> {
public:
    // Must stay declared before `poolManager`, whose initializer reads it; members are initialized
    // in declaration order.
    int maxInstanceCount = 32;
    PoolManager<std::string, Ref<OrvexPoolObject>> poolManager{maxInstanceCount};

    // Uses the origin and no rotation; glm::quat takes w first, so (1, 0, 0, 0) is the identity.
    template <class T>
    T* PopOrCreate(T* templateObject) {
        return PopOrCreate(templateObject, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    }
    // A waiting copy of the template moved to the pose, or a new copy there.
    template <class T>
    T* PopOrCreate(T* templateObject, const glm::vec3& position, const glm::quat& rotation) {
        // A template that failed to load ends here as null, so callers need not test it first.
        if (!templateObject) return nullptr;
        if (T* pooled = poolManager.template Pop<T>(templateObject->Group())) {
            pooled->SetTransform(position, rotation);
            return pooled;
        }
        return CreateObject(templateObject, position, rotation);
    }
    template <class T>
    T* CreateObject(T* templateObject, const glm::vec3& position, const glm::quat& rotation) {
        GameObject* copy =
            Instantiate(templateObject->gameObject(), position, rotation, nullptr);
        if (!copy) return nullptr;
        copy->setName(templateObject->gameObject()->name());
        return copy->GetComponent<T>();
    }

    void Awake() override {
        SinglentonKestrin<OrvexPoolManager>::Awake();
        // Builds the pool again because the initializer above ran before `maxInstanceCount` could
        // be given another value. Whatever the old pool held is no longer available for reuse.
        poolManager = PoolManager<std::string, Ref<OrvexPoolObject>>(maxInstanceCount);
    }

    void Push(const std::string& group, OrvexPoolObject* value) {
        poolManager.Push(group, Ref<OrvexPoolObject>(value));
    }
    bool CanPush() const { return poolManager.CanPush(); }
    bool Contains(const std::string& group) const { return poolManager.Contains(group); }
    void Clear() { poolManager.Clear(); }
};
