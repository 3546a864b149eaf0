#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

// A node of the scene: name, tag, layer, active flag, a Transform and components.
// Game objects are owned by the World; code holds them through Ref<GameObject>.
class GameObject final : public Object {
public:
    // A new, active object at the origin of the scene being played.
    static GameObject* Create(std::string name = "GameObject");

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Physics layer, 0..31.
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    // Whether this object lives in the played world (false for prefab templates).
    bool live() const { return live_; }
    // Scene this object belongs to; -1 for objects that survive scene loads.
    int sceneHandle() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(!std::is_same_v<T, Transform>, "every object has its Transform already");
        auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        component->setPhases(Component::PhasesOf<T>());
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // Adds a component made elsewhere (the component registry's factories).
    Component* AddComponent(std::unique_ptr<Component> component) {
        Component* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    // Lookups match by dynamic_cast, so an interface is found like a class. The answer for
    // each type asked for is kept until a component is added or destroyed.
    template <class T>
    T* GetComponent() const {
        const void* key = &LookupKey<T>::key;
        for (const Lookup& l : lookups_)
            if (l.type == key) return static_cast<T*>(const_cast<void*>(l.found));
        T* found = nullptr;
        for (const auto& c : components_)
            if (c && c->alive())
                if (T* t = dynamic_cast<T*>(c.get())) {
                    found = t;
                    break;
                }
        lookups_.push_back({key, static_cast<const void*>(found)});
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (c && c->alive())
                if (T* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // This object's component or the nearest ancestor's.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The per-frame phases some component of this object takes part in (Component::Phase).
    std::uint8_t phases() const { return phases_; }

    // Calls the method registered under `name` on every component of this object that has
    // one (see ComponentRegistry). A message nobody answers is not an error.
    void SendMessage(std::string_view name, const nlohmann::json& argument = {});

    // The first active object with that name, in object order; null when none.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);

private:
    friend class World;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject* object);
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    // Called whenever the component list or a component's liveness changes.
    void ForgetLookups() { lookups_.clear(); }

    template <class T>
    struct LookupKey {
        static constexpr char key = 0;
    };
    struct Lookup {
        const void* type;
        const void* found;
    };
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) found.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject()->CollectInChildren(found, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool live_ = false;
    bool persistent_ = false;
    bool destroying_ = false;
    int scene_ = 0;
    std::size_t slot_ = 0;  // index in the World's object list
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint8_t phases_ = 0;
    mutable std::vector<Lookup> lookups_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

// Every live object of type T (matched by dynamic_cast), in object order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false);

// Keeps `object`'s root alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

// Deep-copies `original` with its children and components into the played world. References
// that point inside the copied tree point into the copy. Awake and OnEnable run on the copy.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);
// Copies the object of `component` and returns the matching component of the copy.
template <class T>
T* Instantiate(const T* component, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(component->gameObject(), parent);
    const auto& src = component->gameObject()->components();
    const auto& dst = copy->components();
    for (std::size_t i = 0; i < src.size() && i < dst.size(); ++i)
        if (src[i].get() == component) return dynamic_cast<T*>(dst[i].get());
    return nullptr;
}

#include "platform/core/World.h"

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    World::instance().ForEachLiveObject([&](GameObject* go) {
        if (!includeInactive && !go->activeInHierarchy()) return;
        for (T* t : go->GetComponents<T>()) found.push_back(t);
    });
    return found;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    T* result = nullptr;
    World::instance().ForEachLiveObject([&](GameObject* go) {
        if (result || (!includeInactive && !go->activeInHierarchy())) return;
        result = go->GetComponent<T>();
    });
    return result;
}
