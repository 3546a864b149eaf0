#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"

// A data file that cannot be loaded. The message names the file and the field.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// State of one file being loaded: where we are (for messages), the roots of the file that
// references are resolved against, and the reference fix-ups that run once every object of
// the file exists.
class LoadContext {
public:
    explicit LoadContext(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    // "objects[2] \"Player\" / Rigidbody / mass"
    std::string Where() const;
    [[noreturn]] void Fail(std::string_view problem) const;

    void Push(std::string part) { where_.push_back(std::move(part)); }
    void Pop() { where_.pop_back(); }

    // Objects that "@Name/child:Type" references start from.
    std::vector<GameObject*>& roots() { return roots_; }
    void Defer(std::function<void()> fixup);
    // Runs the deferred fix-ups; a failing one throws LoadError naming its field.
    void ResolveDeferred();

    // The object a reference names: "@Root/child/grandchild" plus an optional ":Type".
    // Returns the game object and sets `component` to the part after ':' (empty if none).
    GameObject* FindObject(std::string_view reference, std::string& component) const;
    // Resolves `reference` to a T (a GameObject, a Transform, or a component or interface).
    template <class T>
    T* Resolve(std::string_view reference) const;
    // A prefab template under assets/resources/ (loaded on first use), or its component T.
    template <class T>
    T* ResolvePrefab(const std::string& path) const;

private:
    Component* FindComponentByTypeName(GameObject* go, std::string_view type) const;

    std::string file_;
    std::vector<std::string> where_;
    std::vector<GameObject*> roots_;
    struct Deferred {
        std::vector<std::string> where;
        std::function<void()> fixup;
    };
    std::vector<Deferred> deferred_;
};

template <class T>
T* LoadContext::ResolvePrefab(const std::string& path) const {
    std::string error;
    GameObject* go = Resources::LoadPrefab(path, &error);
    if (!go) Fail("prefab \"" + path + "\": " + error);
    if constexpr (std::is_same_v<T, GameObject>) {
        return go;
    } else {
        if (T* found = dynamic_cast<T*>(go->transform())) return found;
        if (T* found = go->GetComponent<T>()) return found;
        Fail("prefab \"" + path + "\" has no component of the field's type");
    }
}

template <class T>
T* LoadContext::Resolve(std::string_view reference) const {
    std::string type;
    GameObject* go = FindObject(reference, type);
    if (!go) Fail("reference \"" + std::string(reference) + "\" names no object in this file");
    if constexpr (std::is_same_v<T, GameObject>) {
        if (!type.empty()) Fail("a GameObject reference cannot name a component type");
        return go;
    } else {
        if (type.empty()) {
            if (T* found = dynamic_cast<T*>(go->transform())) return found;
            if (T* found = go->GetComponent<T>()) return found;
            Fail("object of reference \"" + std::string(reference) +
                 "\" has no component of the field's type");
        }
        Component* c = FindComponentByTypeName(go, type);
        if (!c) Fail("object of reference \"" + std::string(reference) + "\" has no " + type);
        T* typed = dynamic_cast<T*>(c);
        if (!typed) Fail("reference \"" + std::string(reference) + "\" is not of the field's type");
        return typed;
    }
}
