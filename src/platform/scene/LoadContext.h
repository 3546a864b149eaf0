#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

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
    // One step into the data ("mass", "[2]") for as long as it lives. A failure keeps the
    // place where it happened, so an error caught at the top (a library error too) still names
    // the field; a context that failed is not used again.
    class [[nodiscard]] Scope {
    public:
        Scope(LoadContext& ctx, std::string part)
            : ctx_(ctx), exceptions_(std::uncaught_exceptions()) {
            ctx_.where_.push_back(std::move(part));
        }
        ~Scope() {
            if (std::uncaught_exceptions() == exceptions_) ctx_.where_.pop_back();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LoadContext& ctx_;
        int exceptions_;
    };

    explicit LoadContext(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    // "objects[2] \"Player\" / Rigidbody / mass"
    std::string Where() const;
    // Throws LoadError "file: where: problem", escaped to one printable line.
    [[noreturn]] void Fail(std::string_view problem) const;

    Scope Enter(std::string part) { return Scope(*this, std::move(part)); }
    Scope EnterIndex(std::size_t index) { return Enter("[" + std::to_string(index) + "]"); }

    // Parses `text` as JSON and hands it to `read`, which reads it through this context.
    // Every problem comes back as false with one line in `error` naming the file and the
    // field: a syntax error, a number beyond double range, a LoadError, or any error the JSON
    // library throws while `read` walks the data.
    bool Load(std::string_view text, const std::function<void(const nlohmann::json&)>& read,
              std::string* error);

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
