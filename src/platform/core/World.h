#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/routines/RoutineScheduler.h"

class GameObject;
class Component;
class Transform;

// Maps objects of a copied tree to their copies (game objects, components, transforms).
using RemapTable = std::unordered_map<const Object*, Object*>;

// Owner of every game object: the played world (live objects, in creation order) and the
// templates that prefabs are copied from (not live: no hooks, not found by searches).
class World {
public:
    static World& instance();

    // A new object. Live objects get their hooks; a non-live object is a template or a tree
    // being built by a loader, made live later with Activate.
    GameObject* CreateObject(std::string name, bool live);
    // Makes built trees live and runs Awake and OnEnable on their active objects, object by
    // object in tree order. All trees are visible to searches before the first Awake.
    void Activate(const std::vector<GameObject*>& roots);

    GameObject* Clone(const GameObject* original, Transform* parent, bool live);

    template <class F>
    void ForEachLiveObject(F&& f) const {
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            GameObject* go = objects_[i].get();
            if (go && IsLiveAndAlive(go)) f(go);
        }
    }
    const std::vector<Transform*>& roots() const { return roots_; }

    // Frame phases, called by the frame driver in this order.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Called by the drawing before it draws a frame (see Component::OnPreRender).
    void RunPreRender();
    void FlushDestroyed();

    void QueueDestroy(Object* object);
    void DestroyNow(Object* object);

    // Scene bookkeeping: new objects join `currentScene`.
    int currentScene() const { return currentScene_; }
    void setCurrentScene(int handle) { currentScene_ = handle; }
    // Destroys every live object whose root does not survive scene loads.
    void DestroySceneObjects();
    // Destroys everything, templates included (tests and shutdown).
    void Clear();

    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    RoutineScheduler& routines() { return routines_; }

    // Internal to the core: hook delivery used by GameObject and Component.
    void OnActiveChanged(GameObject* go, bool wasActiveInHierarchy);
    void OnComponentAttached(Component* c);
    void OnComponentEnabledChanged(Component* c);
    // Counts every change of which objects and components exist, are active or enabled, and
    // of the tree's shape; caches built from the tree compare it to know they still hold.
    void OnStructureChanged() { ++structureVersion_; }
    // `go` has a component whose class overrides a per-frame hook its others did not.
    void OnPhasesGained(GameObject* go);
    std::uint64_t structureVersion() const { return structureVersion_; }
    void AddRoot(Transform* t);
    void RemoveRoot(Transform* t);
    std::vector<Transform*>& mutableRoots() { return roots_; }

private:
    // Fixed update, update, late update, pre-render: bit k of Component::Phase is phase k.
    static constexpr int kPhaseCount = 4;
    World() = default;
    static bool IsLiveAndAlive(const GameObject* go);
    void Wake(Component* c);
    void WakeObjects(const std::vector<GameObject*>& objects);
    void Disable(Component* c);
    void CollectPreOrder(GameObject* go, std::vector<GameObject*>& out);
    void DestroyObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void CloneTree(const GameObject* src, GameObject* dstParent, RemapTable& remap,
                   std::vector<std::pair<const Component*, Component*>>& pairs, bool topLevel,
                   GameObject*& dstRoot);

    template <class F>
    void RunPhase(int index, F&& hook);
    void MergePhaseJoiners();
    void RebuildPhaseLists();

    std::vector<std::unique_ptr<GameObject>> objects_;
    // Per hook (FixedUpdate, Update, LateUpdate, OnPreRender), the slots of the objects that
    // have a component overriding it, in object order; objects that gained one wait in the
    // joiners until the next phase starts, so a running phase never sees its list change.
    std::array<std::vector<std::size_t>, kPhaseCount> phaseSlots_;
    std::vector<Ref<GameObject>> phaseJoiners_;
    bool objectsRemoved_ = false;
    std::vector<Transform*> roots_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<GameObject*> componentsToCompact_;
    RoutineScheduler routines_;
    int currentScene_ = 0;
    std::uint64_t structureVersion_ = 0;
};
