/*
 * Owns the game objects and drives their life: creation, waking, per-frame hooks, destruction and
 * cloning. The object list is in creation order and each object knows its index in it as its slot,
 * while a second list holds the transforms without a parent. Waking runs Awake and OnEnable and
 * queues Start, and that queue is drained before fixed and normal updates. Frame hooks follow
 * sorted lists of slots, one list per phase. Destruction leaves null holes, so indices stay valid
 * until FlushDestroyed closes the gaps, renumbers the slots and rebuilds the phase lists.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

World& World::instance() {
    static World world;
    return world;
}

bool World::IsLiveAndAlive(const GameObject* go) { return go->live_ && go->alive(); }

GameObject* World::CreateObject(std::string name, bool live) {
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    raw->live_ = live;
    raw->scene_ = currentScene_;
    raw->slot_ = objects_.size();
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform->gameObject_ = raw;
    transform->phases_ = Component::PhasesOf<Transform>();
    raw->transform_ = transform.get();
    // The Transform is put in directly, not through Attach, so it is the first component and no
    // hook runs for it here.
    raw->components_.push_back(std::move(transform));
    objects_.push_back(std::move(go));
    // Every object starts as a root; CloneTree and SetParent take it off this list when it gets a
    // parent.
    roots_.push_back(raw->transform_);
    OnStructureChanged();
    return raw;
}

// Lists parents before their children and siblings in order. Waking uses this order, and
// DestroyObjectNow walks it backwards to free children first.
void World::CollectPreOrder(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform_->children_) CollectPreOrder(child->gameObject(), out);
}

void World::WakeObjects(const std::vector<GameObject*>& objects) {
    // Hooks may destroy objects of the list (a duplicate singleton destroys itself in Awake):
    // hold them by Ref and look every component up again.
    std::vector<Ref<GameObject>> refs(objects.begin(), objects.end());
    for (const Ref<GameObject>& ref : refs) {
        for (std::size_t i = 0;; ++i) {
            GameObject* go = ref.get();
            // The size is read again each round, so components added by a hook are visited as
            // well. Meeting one twice does no harm, because Wake's flags let each hook through
            // once.
            if (!go || !go->activeInHierarchy_ || i >= go->components_.size()) break;
            Component* c = go->components_[i].get();
            if (c && c->alive()) Wake(c);
        }
    }
}

void World::Activate(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> all;
    for (GameObject* root : roots) CollectPreOrder(root, all);
    // The whole set is live before the first hook runs, so a component that a hook adds to a later
    // object of the set is woken through OnComponentAttached.
    for (GameObject* go : all) go->live_ = true;
    WakeObjects(all);
}

// Awake once, then OnEnable when the component is enabled; queues Start.
void World::Wake(Component* c) {
    // Awake or OnEnable may destroy the component. The copied token stays readable then, while c
    // itself must not be touched.
    std::shared_ptr<LifeToken> token = c->lifeToken();
    if (!c->awoken_) {
        // Set before the call, so that a nested Wake from inside Awake does not run it again.
        c->awoken_ = true;
        c->Awake();
        // Awake may also have hidden its own object. OnEnable then waits until the object is shown
        // and Wake runs again.
        if (!token->alive || !c->gameObject_->activeInHierarchy_) return;
    }
    if (c->enabled_ && !c->enableDelivered_) {
        c->enableDelivered_ = true;
        c->OnEnable();
        // Switching off and on before the first Start can queue the same component twice;
        // RunStarts skips the second entry by started_.
        if (token->alive && !c->started_) pendingStarts_.push_back(Ref<Component>(c));
    }
}

void World::Disable(Component* c) {
    // Pairs the hooks: OnDisable comes only after a delivered OnEnable, and once for each.
    if (!c->enableDelivered_) return;
    c->enableDelivered_ = false;
    c->OnDisable();
}

void World::OnComponentAttached(Component* c) {
    GameObject* go = c->gameObject_;
    // Components of templates and hidden objects stay asleep until Activate or OnActiveChanged
    // wakes them.
    if (go->live_ && go->activeInHierarchy_) Wake(c);
}

void World::OnComponentEnabledChanged(Component* c) {
    OnStructureChanged();
    GameObject* go = c->gameObject_;
    // On a hidden object the switch is just remembered; Wake reads enabled_ when the object is
    // shown.
    if (!go->live_ || !go->activeInHierarchy_) return;
    if (c->enabled_)
        Wake(c);
    else
        Disable(c);
}

// The caller must have updated activeInHierarchy_ for the whole subtree; the old value passed in
// shows which way it changed.
void World::OnActiveChanged(GameObject* go, bool wasActiveInHierarchy) {
    if (!go->live_) return;
    std::vector<GameObject*> subtree;
    CollectPreOrder(go, subtree);
    if (go->activeInHierarchy_ && !wasActiveInHierarchy) {
        WakeObjects(subtree);
    } else if (!go->activeInHierarchy_ && wasActiveInHierarchy) {
        // Only components that had OnEnable get OnDisable: an inactive child stays as it was.
        std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
        for (const Ref<GameObject>& ref : refs) {
            for (std::size_t i = 0;; ++i) {
                GameObject* o = ref.get();
                if (!o || i >= o->components_.size()) break;
                Component* c = o->components_[i].get();
                if (!c || !c->alive()) continue;
                Disable(c);
                // Runs even where Disable did nothing, so hiding an object also stops the routines
                // of its disabled components.
                routines_.StopAll(c);
            }
        }
    }
}

void World::RunStarts() {
    // Starts may create objects that need a Start too: run until the queue is empty.
    while (!pendingStarts_.empty()) {
        std::vector<Ref<Component>> batch;
        // Starts queued by the hooks below go into the emptied queue, so the batch being walked is
        // not altered.
        batch.swap(pendingStarts_);
        for (const Ref<Component>& ref : batch) {
            Component* c = ref.get();
            // An entry dropped because its component is switched off or hidden is not lost: Wake
            // queues it again at the next OnEnable.
            if (!c || c->started_ || !c->enableDelivered_) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

namespace {
template <class F>
void ForEachRunnable(std::vector<std::unique_ptr<GameObject>>& objects, F&& hook) {
    // The count is fixed first, so objects created by a hook are not visited in this pass.
    std::size_t n = objects.size();
    for (std::size_t i = 0; i < n; ++i) {
        GameObject* go = objects[i].get();
        if (!go || !go->live() || !go->alive() || !go->activeInHierarchy()) continue;
        std::size_t m = go->components().size();
        for (std::size_t j = 0; j < m; ++j) {
            // A hook may destroy this very object: look it up again every time.
            go = objects[i].get();
            if (!go || !go->alive() || !go->activeInHierarchy()) break;
            const auto& comps = go->components();
            if (j >= comps.size()) break;
            Component* c = comps[j].get();
            if (c && c->alive() && c->enabled()) hook(c);
        }
    }
}
}  // namespace

// Joining is put off to the start of the next phase, because inserting a slot now could shift a
// list that RunPhase is walking.
void World::OnPhasesGained(GameObject* go) { phaseJoiners_.emplace_back(go); }

void World::MergePhaseJoiners() {
    if (phaseJoiners_.empty()) return;
    for (const Ref<GameObject>& ref : phaseJoiners_) {
        GameObject* go = ref.get();
        if (!go) continue;
        for (int k = 0; k < kPhaseCount; ++k) {
            // Bit k of the mask stands for list k: a mask of 6 (binary 110) joins lists 1 and 2,
            // which serve Update and LateUpdate.
            if (!(go->phases_ & (1u << k))) continue;
            auto& slots = phaseSlots_[k];
            // Keeps the list sorted and free of duplicates: slot 7 goes into {2, 5, 9} before the
            // 9, while slot 5 is found and left alone.
            auto at = std::lower_bound(slots.begin(), slots.end(), go->slot_);
            if (at == slots.end() || *at != go->slot_) slots.insert(at, go->slot_);
        }
    }
    phaseJoiners_.clear();
}

// Needs an object list without holes, since each entry is dereferenced. Walking it in order leaves
// every list sorted, and waiting joiners can be dropped because their masks are read here too.
void World::RebuildPhaseLists() {
    for (auto& slots : phaseSlots_) slots.clear();
    phaseJoiners_.clear();
    for (std::size_t i = 0; i < objects_.size(); ++i)
        for (int k = 0; k < kPhaseCount; ++k)
            if (objects_[i]->phases_ & (1u << k)) phaseSlots_[k].push_back(i);
}

// The hook of phase `index` on every runnable component that overrides it, in object order
// and then component order, like ForEachRunnable.
template <class F>
void World::RunPhase(int index, F&& hook) {
    MergePhaseJoiners();
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << index);
    const auto& slots = phaseSlots_[index];
    const std::size_t n = slots.size();
    // The current size is checked as well, because a hook that leads to Clear or FlushDestroyed
    // can shorten the list during the walk.
    for (std::size_t i = 0; i < n && i < slots.size(); ++i) {
        const std::size_t slot = slots[i];
        if (slot >= objects_.size()) break;
        GameObject* go = objects_[slot].get();
        // Most listed objects sit in hidden screens: the flag in the object itself turns them
        // away before the liveness check, which reads a shared token elsewhere in memory.
        if (!go || !go->activeInHierarchy() || !go->live() || !go->alive()) continue;
        std::size_t m = go->components().size();
        for (std::size_t j = 0; j < m; ++j) {
            // A hook may destroy this very object: look it up again every time.
            go = slot < objects_.size() ? objects_[slot].get() : nullptr;
            if (!go || !go->alive() || !go->activeInHierarchy()) break;
            const auto& comps = go->components();
            if (j >= comps.size()) break;
            Component* c = comps[j].get();
            // The list only says that some component of the object may take part, so each
            // component's own bit is tested too.
            if (c && (c->phases_ & bit) && c->alive() && c->enabled() && c->started_) hook(c);
        }
    }
}

// Components that have not started yet (made during this frame's updates) wait for the next
// RunStarts, so every component sees Start before its first update of either kind.
void World::RunFixedUpdate() {
    RunStarts();
    RunPhase(0, [](Component* c) { c->FixedUpdate(); });
}

void World::RunUpdate() {
    RunStarts();
    RunPhase(1, [](Component* c) { c->Update(); });
}

void World::RunLateUpdate() {
    RunPhase(2, [](Component* c) { c->LateUpdate(); });
}

void World::RunPreRender() {
    RunPhase(3, [](Component* c) { c->OnPreRender(); });
}

void World::QueueDestroy(Object* object) {
    // A second Destroy in the same frame does nothing.
    if (!object || !object->alive() || object->destroyPending_) return;
    if (dynamic_cast<Transform*>(object)) {
        Log::Error("A Transform cannot be destroyed; destroy its GameObject instead");
        return;
    }
    object->destroyPending_ = true;
    // Held by Ref, so an entry that dies earlier, for instance along with its parent, reads as
    // null in FlushDestroyed.
    destroyQueue_.push_back(Ref<Object>(object));
}

void World::FlushDestroyed() {
    // OnDestroy hooks may queue further objects, so batches are taken until none are left.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(destroyQueue_);
        for (const Ref<Object>& ref : batch)
            if (Object* o = ref.get()) DestroyNow(o);
    }
    // Destroyed components left null entries so that index loops over them did not shift; the gaps
    // are closed here.
    for (GameObject* go : componentsToCompact_) {
        auto& comps = go->components_;
        comps.erase(std::remove(comps.begin(), comps.end(), nullptr), comps.end());
    }
    componentsToCompact_.clear();
    if (!objectsRemoved_) return;
    objectsRemoved_ = false;
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    // DestroyObjectNow finds its entry by slot_, so it must match the index again. With A, B, C at
    // 0, 1, 2 and B gone, C moves to 1.
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
    // The phase lists still hold the old indices, and the rebuild has to follow the compaction.
    RebuildPhaseLists();
}

void World::DestroyNow(Object* object) {
    if (!object || !object->alive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("A Transform cannot be destroyed; destroy its GameObject instead");
            return;
        }
        DestroyComponentNow(c);
    }
}

void World::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject_;
    // The hooks run while the token is still alive, so a Ref to this component works inside
    // OnDisable and OnDestroy.
    if (go->live_ && go->activeInHierarchy_) Disable(c);
    if (c->awoken_) c->OnDestroy();
    routines_.StopAll(c);
    c->token_->alive = false;
    // The kept lookup answers are raw pointers and may include this component.
    go->ForgetLookups();
    OnStructureChanged();
    for (auto& slot : go->components_) {
        if (slot.get() == c) {
            // Frees the component but keeps its entry, so the indices of the others hold until
            // FlushDestroyed.
            slot.reset();
            componentsToCompact_.push_back(go);
            break;
        }
    }
}

void World::DestroyObjectNow(GameObject* go) {
    std::vector<GameObject*> subtree;
    CollectPreOrder(go, subtree);
    // Mark first so that code run by the hooks sees the tree as going away.
    for (GameObject* o : subtree) o->destroyPending_ = true;
    if (go->destroying_) return;  // a hook of this very tree asked again
    for (GameObject* o : subtree) o->destroying_ = true;
    // Two passes: OnDisable goes through the whole tree before the first OnDestroy. Templates get
    // neither.
    if (go->live_) {
        // Index loops: a hook may add components.
        for (GameObject* o : subtree)
            if (o->activeInHierarchy_)
                for (std::size_t i = 0; i < o->components_.size(); ++i)
                    if (Component* c = o->components_[i].get(); c && c->alive()) Disable(c);
        // Hidden objects are included here: a component that once had Awake gets OnDestroy even if
        // it is inactive now.
        for (GameObject* o : subtree)
            for (std::size_t i = 0; i < o->components_.size(); ++i)
                if (Component* c = o->components_[i].get(); c && c->alive() && c->awoken_)
                    c->OnDestroy();
    }
    for (GameObject* o : subtree)
        for (auto& c : o->components_)
            if (c) routines_.StopAll(c.get());
    // Only the top of the tree is unlinked, since the links below it go away with the objects.
    Transform* t = go->transform_;
    if (t->parent_) {
        auto& siblings = t->parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
        t->parent_ = nullptr;
    } else {
        RemoveRoot(t);
    }
    OnStructureChanged();
    // All tokens turn false before any memory is freed, so no Ref into the tree still reads as
    // valid while parts of it are being freed.
    for (GameObject* o : subtree) {
        o->token_->alive = false;
        o->ForgetLookups();
        for (auto& c : o->components_)
            if (c) c->token_->alive = false;
    }
    // Free children before parents; the parent's child list is not walked again.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        // FlushDestroyed would otherwise follow a pointer to a freed object.
        std::erase(componentsToCompact_, o);
        objects_[o->slot_].reset();
        objectsRemoved_ = true;
    }
}

void World::AddRoot(Transform* t) {
    if (std::find(roots_.begin(), roots_.end(), t) == roots_.end()) roots_.push_back(t);
}

void World::RemoveRoot(Transform* t) { std::erase(roots_, t); }

void World::DestroySceneObjects() {
    std::vector<GameObject*> doomed;
    // Collected first, because destroying a root edits roots_. Persistence is read at the root
    // alone and so covers everything under it; templates are passed over.
    for (Transform* root : roots_) {
        GameObject* go = root->gameObject();
        if (go->live_ && !go->persistent_) doomed.push_back(go);
    }
    for (GameObject* go : doomed)
        if (go->alive()) DestroyObjectNow(go);
    // Starts of the surviving objects remain queued.
    pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(),
                                        [](const Ref<Component>& r) { return !r; }),
                         pendingStarts_.end());
    FlushDestroyed();
}

// Unlike DestroySceneObjects this takes persistent objects and templates too. Objects that a hook
// creates meanwhile are freed with the list, without hooks of their own.
void World::Clear() {
    std::vector<GameObject*> all;
    for (Transform* root : roots_) all.push_back(root->gameObject());
    for (GameObject* go : all)
        if (go->alive()) DestroyObjectNow(go);
    objects_.clear();
    roots_.clear();
    destroyQueue_.clear();
    pendingStarts_.clear();
    componentsToCompact_.clear();
    for (auto& slots : phaseSlots_) slots.clear();
    phaseJoiners_.clear();
    objectsRemoved_ = false;
    routines_.Clear();
    currentScene_ = 0;
}

void World::SendApplicationPause(bool paused) {
    // This walk does not test started_, so a component still waiting for its Start is told as
    // well.
    ForEachRunnable(objects_, [paused](Component* c) { c->OnApplicationPause(paused); });
}

void World::SendApplicationQuit() {
    ForEachRunnable(objects_, [](Component* c) { c->OnApplicationQuit(); });
}

GameObject* World::Clone(const GameObject* original, Transform* parent, bool live) {
    if (!original || !original->alive()) {
        Log::Error("Instantiate: the original object does not exist");
        return nullptr;
    }
    RemapTable remap;
    std::vector<std::pair<const Component*, Component*>> pairs;
    GameObject* root = nullptr;
    // The whole tree is built before any field is copied, so remap knows every copy, even when a
    // component refers to an object further on in the tree.
    CloneTree(original, nullptr, remap, pairs, true, root);
    auto& registry = ComponentRegistry::instance();
    for (auto& [src, dst] : pairs) {
        const ComponentTypeInfo* info = registry.Find(*src);
        if (info && info->copyFields) info->copyFields(*dst, *src, remap);
        // Written directly, without hooks; Wake reads it during Activate.
        dst->enabled_ = src->enabled_;
    }
    // Attached after the copying, so a copy placed under its own original does not copy itself,
    // and before Activate, so Awake sees the final parent and active state.
    if (parent) root->transform_->SetParent(parent, false);
    if (live) Activate({root});
    return root;
}

void World::CloneTree(const GameObject* src, GameObject* dstParent, RemapTable& remap,
                      std::vector<std::pair<const Component*, Component*>>& pairs, bool topLevel,
                      GameObject*& dstRoot) {
    // Created as not live, which keeps AddComponent below from waking components whose fields are
    // still unset.
    GameObject* dst = CreateObject(src->name_, false);
    if (topLevel) dstRoot = dst;
    dst->tag_ = src->tag_;
    dst->layer_ = src->layer_;
    dst->activeSelf_ = src->activeSelf_;
    Transform* st = src->transform_;
    Transform* dt = dst->transform_;
    // Direct writes are enough here, as a new transform has no kept world values to drop.
    dt->localPosition_ = st->localPosition_;
    dt->localRotation_ = st->localRotation_;
    dt->localScale_ = st->localScale_;
    if (dstParent) {
        RemoveRoot(dt);
        dt->parent_ = dstParent->transform_;
        dstParent->transform_->children_.push_back(dt);
    }
    // The top copy has no parent yet and follows its own flag; SetParent works out the flags again
    // if one is given.
    dst->activeInHierarchy_ =
        dst->activeSelf_ && (!dstParent || dstParent->activeInHierarchy_);
    remap[src] = dst;
    remap[st] = dt;
    auto& registry = ComponentRegistry::instance();
    for (const auto& c : src->components_) {
        // The Transform is left out because CreateObject has already made one for the copy.
        if (!c || !c->alive() || c.get() == st) continue;
        const ComponentTypeInfo* info = registry.Find(*c);
        if (!info || !info->create) {
            Log::Error("Instantiate: component " + c->typeName() + " of \"" + src->name_ +
                       "\" is not registered and was not copied");
            continue;
        }
        Component* copy = dst->AddComponent(info->create());
        remap[c.get()] = copy;
        pairs.emplace_back(c.get(), copy);
    }
    for (Transform* child : st->children_)
        CloneTree(child->gameObject(), dst, remap, pairs, false, dstRoot);
}
