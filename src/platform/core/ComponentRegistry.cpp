/*
 * Keeps one entry per component type and finds it by name or by C++ type. types_ owns the entries,
 * while both maps hold plain pointers into it, so an entry must be in both maps or in neither.
 */
#include "platform/core/ComponentRegistry.h"

#include "platform/core/Component.h"
#include "platform/log/Log.h"

ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry registry;
    return registry;
}

bool ComponentRegistry::Add(ComponentTypeInfo info) {
    if (auto it = byName_.find(info.name); it != byName_.end()) {
        // Each module's registration calls its dependencies' first, so the same type under
        // the same name arrives more than once; the first entry stays.
        if (it->second->type == info.type) return true;
        Log::Error("Component type \"" + info.name + "\" is registered twice");
        return false;
    }
    // Both refusals come before anything is stored, so a rejected type leaves the registry
    // unchanged.
    if (byType_.count(info.type)) {
        Log::Error("Component type \"" + info.name + "\" is already registered as \"" +
                   byType_[info.type]->name + "\"");
        return false;
    }
    // Each entry has its own heap allocation, so the pointers in the maps stay valid when the
    // vector grows.
    types_.push_back(std::make_unique<ComponentTypeInfo>(std::move(info)));
    ComponentTypeInfo* stored = types_.back().get();
    byName_[stored->name] = stored;
    byType_[stored->type] = stored;
    return true;
}

ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const ComponentTypeInfo* ComponentRegistry::Find(const Component& component) const {
    // typeid on a polymorphic reference gives the object's actual class, so a base reference finds
    // the derived type's entry.
    return Find(std::type_index(typeid(component)));
}

std::vector<const ComponentTypeInfo*> ComponentRegistry::All() const {
    std::vector<const ComponentTypeInfo*> all;
    for (const auto& t : types_) all.push_back(t.get());
    return all;
}
