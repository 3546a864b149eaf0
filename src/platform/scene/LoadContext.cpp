#include "platform/scene/LoadContext.h"

#include "platform/core/ComponentRegistry.h"

std::string LoadContext::Where() const {
    std::string where;
    for (const std::string& part : where_) {
        if (!where.empty()) where += " / ";
        where += part;
    }
    return where;
}

void LoadContext::Fail(std::string_view problem) const {
    std::string message = file_;
    std::string where = Where();
    if (!where.empty()) message += ": " + where;
    message += ": ";
    message += problem;
    throw LoadError(message);
}

void LoadContext::Defer(std::function<void()> fixup) {
    deferred_.push_back({where_, std::move(fixup)});
}

void LoadContext::ResolveDeferred() {
    std::vector<Deferred> pending;
    pending.swap(deferred_);
    auto saved = where_;
    for (Deferred& d : pending) {
        where_ = d.where;
        d.fixup();
    }
    where_ = saved;
}

GameObject* LoadContext::FindObject(std::string_view reference, std::string& component) const {
    if (reference.empty() || reference[0] != '@') return nullptr;
    reference.remove_prefix(1);
    std::size_t colon = reference.find(':');
    component = colon == std::string_view::npos ? "" : std::string(reference.substr(colon + 1));
    std::string_view path = reference.substr(0, colon);
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    for (GameObject* root : roots_) {
        if (root->name() != rootName) continue;
        Transform* t = rest.empty() ? root->transform() : root->transform()->Find(rest);
        if (t) return t->gameObject();
    }
    return nullptr;
}

Component* LoadContext::FindComponentByTypeName(GameObject* go, std::string_view type) const {
    if (type == "Transform") return go->transform();
    auto& registry = ComponentRegistry::instance();
    for (const auto& c : go->components()) {
        if (!c) continue;
        const ComponentTypeInfo* info = registry.Find(*c);
        if (info && info->name == type) return c.get();
    }
    return nullptr;
}
